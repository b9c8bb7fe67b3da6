// The page's own words, one table for each language under the name that the address's lang
// and the program's --lang give it.
'use strict';

// A language is one more table here and one more name in tobul.languages. Each table also has
// the letters that the program's menu and quit dialog take in that language, for the
// on-screen keys and for the language switch.
tobul.texts = {
  da: {
    name: 'Dansk',  // on the switch to this language, in this language
    title: 'TOBUL – mikromaskinen',
    description: 'TOBUL: se en maskinordre blive udført i CPU\'en på en lille ' +
        'lagerprogrammeret computer, ét mikrotrin ad gangen. Virker i browseren, også uden net.',
    screen: 'TOBUL, mikromaskinens skærm. Teksten står efter den.',
    bar: 'Knapper',
    helpButton: '?',
    help: 'Hjælp',
    keysButton: 'Taster',
    keys: 'Skærmtaster',
    keyCaps: {
      esc: 'ESC', up: '↑', enter: 'Enter', left: '←', down: '↓', right: '→', space: 'MELLEMRUM'
    },
    keyNames: {
      up: 'Pil op', left: 'Pil venstre', down: 'Pil ned', right: 'Pil højre', space: 'Mellemrum'
    },
    // The first letters of the menu's items, in their order, and the quit dialog's yes and
    // no: the on-screen keys' letters.
    menuLetters: 'SUA',
    quitLetters: 'JN',
    turn: 'Vend enheden for en større skærm.',
    close: 'Luk',
    helpTitle: 'Sådan bruges TOBUL',
    helpSections: [
      {
        title: 'Tasterne',
        lines: [
          'Titelskærmen: en vilkårlig tast går videre, på en berøringsskærm også et tryk på ' +
              'skærmen, med musen et klik. Det samme gælder "Tryk på en tast" efter en ' +
              'programmeringsfejl.',
          'HOVEDMENU: ← og → flytter markeringen, Enter vælger. S, U og A vælger Skift Ordre, ' +
              'Udfør ordre og Afslut med det samme; ESC vælger Afslut.',
          'Skift Ordre: ↑ og ↓ skifter ordren, som straks står i lagercelle 4. ESC går ' +
              'tilbage til menuen.',
          'Udfør ordre: MELLEMRUM starter ordren og udfører derefter ét mikrotrin ad gangen; ' +
              'ESC afbryder. Efter Ordre slut kun ESC.',
          'Afslut: J (eller Y) afslutter TOBUL, N går tilbage til menuen.',
          'Tab går fra skærmen til knapperne under den og videre, Shift+Tab tilbage; ' +
              'programmet bruger ikke Tab. Taster viser og skjuler skærmtasterne.',
          'Link kopierer adressen til det øjeblik, der vises; Tilbage går et trin tilbage, ' +
              'og MELLEMRUM viser det så igen; Start igen begynder forfra.',
          'Tal giver A, lagercelle 8 og tallet, som IND læser fra I/O-porten, værdier efter ' +
              'eget valg, fx A = 7 og celle 8 = 6 til MULT, så A bliver 42. TOBUL starter da ' +
              'forfra ved titelskærmen, for det viste øjeblik byggede på de gamle tal; Link, ' +
              'Tilbage, English og Start igen beholder tallene. Vælges HNUL eller HNEG, sætter ' +
              'det stadig A, som ordren angiver.',
          'English starter igen ved det samme øjeblik på engelsk.',
          'Gæt (eller ?predict=1 i adressen) slår gættetilstanden til og fra og starter igen ' +
              'ved det samme øjeblik. Med den spørger TOBUL før hvert mikrotrin, hvad et register ' +
              'eller en lagercelle kommer til at indeholde, og giver fire svar: 1 til 4 (eller et ' +
              'tryk på svaret over skærmtasterne) svarer, MELLEMRUM springer over. Efter trinnet ' +
              'siger linje 4, om svaret var rigtigt, efter Ordre slut hvor mange der var ' +
              'rigtige, og ved Gæt står tallet for alle kørsler siden starten. I klassen: lad ' +
              'alle bestemme sig, på papir eller to og to, før der trykkes, og tal så om de ' +
              'forkerte svar: hvert er en fejl, som nogen i lokalet sandsynligvis ville begå. ' +
              'Link tager tilstanden med.',
          'ESC lukker denne hjælp og adressen fra Link.'
        ]
      },
      {
        title: 'Skærmens ord',
        lines: [
          'OPERATION BUS: overførslen på bussen, hvem der sender, og hvem der modtager. ' +
              'ANDET: trinnets styreimpuls. FORKLARING: hvad trinnet gjorde.',
          'CPU\'en: X og Y er ALU\'ens operander, A akkumulatoren, P adressen på næste ' +
              'ordre og I instruktionsregistret. LAGER: lageret med dataregistret LDR, ' +
              'cellerne 4 til 8 og adresseregistret LAR.',
          'Hver lampe er en bit, den højeste til venstre; en tændt lampe er et 1-tal.',
          'En skærmlæser finder skærmens tekst på siden og hører hvert trin, når det er ' +
              'færdigt, og i menuen hvad der er valgt.'
        ]
      }
    ],
    ended: 'TOBUL er afsluttet.',
    restart: 'Start igen',
    link: 'Link',
    back: 'Tilbage',
    numbersButton: 'Tal',
    numbersTitle: 'Egne tal',
    numbersNote: 'Hele tal fra -32768 til 32767; et tomt felt giver maskinens eget. TOBUL ' +
        'starter forfra ved titelskærmen med tallene.',
    accumulatorLabel: 'A, akkumulatoren',
    cell8Label: 'Lagercelle 8',
    inputLabel: 'Tallet, som IND læser',
    numbersStart: 'Start med tallene',
    // The predict mode: its button, the session's tally beside it and at a run's end in the
    // live region, and the answer keys' labels.
    predictButton: 'Gæt',
    predictTally: '{right} af {answered} rigtige',
    predictSession: 'I alt: {right} af {answered} rigtige.',
    answerLabel: 'Svar {key}: {choice}',
    linkCopied: 'Adressen til dette øjeblik er kopieret:',
    linkShown: 'Adressen til dette øjeblik (kopiér den herfra):',
    keysLeft: ['1 tast efter programmets afslutning blev ikke brugt.',
               '{count} taster efter programmets afslutning blev ikke brugt.'],
    // What a screen reader hears of the menu bar: as it comes, with how to use it, and as its
    // highlight moves; and the highlighted item in the screen's text.
    menuShown: '{menu}: {item} valgt. Venstre og højre pil flytter, Enter vælger.',
    menuMoved: '{item} valgt.',
    highlighted: '{item} (valgt)',
    // Why the address's moment (keys and t) cannot be shown; the program starts at the title.
    momentNotes: {
      // What is wrong with the keys, as the programs say it: at which character, counted
      // from 1, and the name or character there.
      badKeys: {
        unknownName: 'Parameteren keys i adressen har et ukendt tastenavn, "{piece}", ved tegn ' +
            '{position}. Tastenavnene er {names}. TOBUL starter ved titelskærmen.',
        unclosedName: 'Parameteren keys i adressen har et "<" uden ">" ved tegn {position}; ' +
            'tegnet selv skrives "<lt>". TOBUL starter ved titelskærmen.',
        outsideCodePage: 'Parameteren keys i adressen har tegnet "{piece}" ved tegn ' +
            '{position}, som ikke er en tast i TOBUL. TOBUL starter ved titelskærmen.'
      },
      tooManyKeys: 'Parameteren keys i adressen har flere taster, end et link kan rumme: ' +
          'højst {limit}. TOBUL starter ved titelskærmen.',
      badTime: 'Parameteren t i adressen skal være et klokkeslæt med otte cifre, TTMMSSHH, ' +
          'ikke "{value}". TOBUL starter ved titelskærmen.',
      givenTwice: 'Parameteren {parameter} står to gange i adressen med forskellige værdier, ' +
          'først "{value}" og så "{otherValue}". TOBUL starter ved titelskærmen.'
    },
    cannotStart: 'TOBUL kan ikke starte: ',
    // Why the address's parameters were refused, by the kind of refusal.
    refusals: {
      badValue: {
        'screen-type': 'parameteren screen-type i adressen skal være 0, 1, 2 eller 3, ikke ' +
            '"{value}".',
        speed: 'parameteren speed i adressen skal være et tal fra 0.25 til 4, ikke "{value}".',
        lang: 'parameteren lang i adressen skal være {languages}, ikke "{value}".',
        // The numbers of one's own, from the address or from Tal's fields.
        number: 'parameteren {option} i adressen skal være et helt tal fra -32768 til 32767, ' +
            'ikke "{value}".',
        field: 'feltet "{field}" under Tal skal være et helt tal fra -32768 til 32767, ikke ' +
            '"{value}".',
        predict: 'parameteren predict i adressen skal være 0 eller 1, ikke "{value}".'
      },
      givenTwice: 'parameteren {option} står to gange i adressen med forskellige værdier, ' +
          'først "{otherValue}" og så "{value}".'
    },
    or: 'eller',  // before the last of a list: "da eller en"
    notLoaded: 'programmet (tobul.js) kunne ikke hentes.',
    addressTooLong: 'adressen er for lang.'
  },
  en: {
    name: 'English',
    title: 'TOBUL – the micro machine',
    description: 'TOBUL: watch a machine instruction run inside the CPU of a tiny ' +
        'stored-program computer, one micro-step at a time. Works in the browser, offline too.',
    screen: 'TOBUL, the micro machine\'s screen. Its text follows it.',
    bar: 'Buttons',
    helpButton: '?',
    help: 'Help',
    keysButton: 'Keys',
    keys: 'On-screen keys',
    keyCaps: {
      esc: 'ESC', up: '↑', enter: 'Enter', left: '←', down: '↓', right: '→', space: 'SPACE'
    },
    keyNames: {
      up: 'Up arrow', left: 'Left arrow', down: 'Down arrow', right: 'Right arrow',
      space: 'Space bar'
    },
    menuLetters: 'SEQ',
    quitLetters: 'YN',
    turn: 'Turn the device for a larger screen.',
    close: 'Close',
    helpTitle: 'How to use TOBUL',
    helpSections: [
      {
        title: 'The keys',
        lines: [
          'The title screen: any key goes on; on a touch screen, so does a tap, and with a ' +
              'mouse, a click. So it is at "Press any key" after a programming error.',
          'MAIN MENU: ← and → move the highlight, Enter chooses. S, E and Q choose Select, ' +
              'Execute and Quit at once; ESC chooses Quit.',
          'Select: ↑ and ↓ step through the instructions; each goes straight into memory ' +
              'cell 4. ESC goes back to the menu.',
          'Execute: SPACE starts the instruction and then runs one micro-step at a time; ESC ' +
              'stops it. After Finished only ESC.',
          'Quit: Y (or J) quits TOBUL, N goes back to the menu.',
          'Tab goes from the screen to the buttons below it and on, Shift+Tab back; the ' +
              'program does not use Tab. Keys shows and hides the on-screen keys.',
          'Link copies the address of the moment on show; Back goes one step back, and SPACE ' +
              'then shows it again; Restart begins anew.',
          'Numbers gives A, memory cell 8 and the number IN reads from the I/O-port values of ' +
              'your own, say A = 7 and cell 8 = 6 for MULT, and A becomes 42. TOBUL then starts ' +
              'again at the title screen, as the moment on show rested on the old numbers; ' +
              'Link, Back, Dansk and Restart keep the numbers. Choosing JZ or JNEG still sets A ' +
              'as the instruction says.',
          'Dansk starts again at the same moment in Danish.',
          'Predict (or ?predict=1 in the address) turns the predict mode on and off, starting ' +
              'again at the same moment. With it TOBUL asks before each micro-step what a ' +
              'register or a memory cell will hold and offers four answers: 1 to 4 (or a tap on ' +
              'the answer above the on-screen keys) answer, SPACE skips. After the step row 4 ' +
              'says whether the answer was right, after Finished how many were, and beside ' +
              'Predict stands the count for every run since the start. In class: let everyone ' +
              'decide, on paper or in pairs, before the key is pressed, then talk about the ' +
              'wrong answers: each is a mistake someone in the room is likely to make. Link ' +
              'carries the mode.',
          'ESC closes this help and the address from Link.'
        ]
      },
      {
        title: 'The screen\'s words',
        lines: [
          'BUS TRANSFER: the transfer on the bus, who sends and who loads. OTHER: the ' +
              'step\'s control pulse. EXPLANATION: what the step did.',
          'The CPU: X and Y are the ALU\'s operands, A the accumulator, P the address of the ' +
              'next instruction and I the instruction register. RAM: the memory, with the ' +
              'data register MDR, the cells 4 to 8 and the address register MAR.',
          'Each lamp is a bit, the highest on the left; a lit lamp is a 1.',
          'A screen reader finds the screen\'s text on the page and hears each step when it ' +
              'is done, and at the menu what is highlighted.'
        ]
      }
    ],
    ended: 'TOBUL has ended.',
    restart: 'Restart',
    link: 'Link',
    back: 'Back',
    numbersButton: 'Numbers',
    numbersTitle: 'Numbers of your own',
    numbersNote: 'Whole numbers from -32768 to 32767; an empty field gives the machine\'s own. ' +
        'TOBUL starts again at the title screen with the numbers.',
    accumulatorLabel: 'A, the accumulator',
    cell8Label: 'Memory cell 8',
    inputLabel: 'The number IN reads',
    numbersStart: 'Start with the numbers',
    predictButton: 'Predict',
    predictTally: '{right} of {answered} right',
    predictSession: 'In all: {right} of {answered} right.',
    answerLabel: 'Answer {key}: {choice}',
    linkCopied: 'The address of this moment has been copied:',
    linkShown: 'The address of this moment (copy it from here):',
    keysLeft: ['1 key typed after the program ended was not used.',
               '{count} keys typed after the program ended were not used.'],
    menuShown: '{menu}: {item} highlighted. The left and right arrows move the highlight, ' +
        'Enter chooses.',
    menuMoved: '{item} highlighted.',
    highlighted: '{item} (highlighted)',
    momentNotes: {
      badKeys: {
        unknownName: 'The parameter keys of the address has an unknown key name, "{piece}", at ' +
            'character {position}. The key names are {names}. TOBUL starts at the title screen.',
        unclosedName: 'The parameter keys of the address has a "<" without a ">" at character ' +
            '{position}; the character itself is written "<lt>". TOBUL starts at the title ' +
            'screen.',
        outsideCodePage: 'The parameter keys of the address has the character "{piece}" at ' +
            'character {position}, which is not a key of TOBUL. TOBUL starts at the title ' +
            'screen.'
      },
      tooManyKeys: 'The parameter keys of the address has more keys than a link can hold: at ' +
          'most {limit}. TOBUL starts at the title screen.',
      badTime: 'The parameter t of the address must be a time of day of eight digits, ' +
          'HHMMSSCC, not "{value}". TOBUL starts at the title screen.',
      givenTwice: 'The parameter {parameter} is in the address twice with different values, ' +
          'first "{value}" and then "{otherValue}". TOBUL starts at the title screen.'
    },
    cannotStart: 'TOBUL cannot start: ',
    refusals: {
      badValue: {
        'screen-type': 'the parameter screen-type of the address must be 0, 1, 2 or 3, not ' +
            '"{value}".',
        speed: 'the parameter speed of the address must be a number from 0.25 to 4, not ' +
            '"{value}".',
        lang: 'the parameter lang of the address must be {languages}, not "{value}".',
        number: 'the parameter {option} of the address must be a whole number from -32768 to ' +
            '32767, not "{value}".',
        field: 'the field "{field}" under Numbers must be a whole number from -32768 to 32767, ' +
            'not "{value}".',
        predict: 'the parameter predict of the address must be 0 or 1, not "{value}".'
      },
      givenTwice: 'the parameter {option} is in the address twice with different values, ' +
          'first "{otherValue}" and then "{value}".'
    },
    or: 'or',
    notLoaded: 'the program (tobul.js) could not be loaded.',
    addressTooLong: 'the address is too long.'
  }
};
