// Every instruction entry run step by step through the menu, each prompt checked against tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/codepage.h"
#include "machine/machine.h"
#include "scenario.h"
#include "startvalues.h"

namespace {

// The expected values are written out here, not taken from the program's tables, so that a
// wrong entry in either shows.

// A run of characters on the panel, as code page 865 codes.
struct Shape {
  uint8_t codes[6];
  int length;
};
constexpr Shape leftArrow{{205, 205, 17, 205, 205, 205}, 6};
constexpr Shape rightArrow{{205, 205, 205, 16, 205, 205}, 6};
// The two lines above a pulse sign's label.
struct Sign {
  Shape arrowLine, stemLine;
};
constexpr Sign memorySign{{{32, 32, 218, 196, 16, 196}, 6}, {{32, 32, 179}, 3}};
constexpr Sign cpuSign{{{45, 17, 196, 191}, 4}, {{32, 32, 32, 179}, 4}};

// One side of a bus transfer: its words on row 23, its arrow on screen row row + 6, and the
// register that puts its value on the bus or takes it.
struct Side {
  const char* description;
  int column, row;
  Shape arrow;
  int16_t Machine::*field;
  bool isByte;  // P and LAR: the bus shows 8 lamps when P sends; both store the value mod 256
};

const Side fromA{"A sender til bus", 37, 5, rightArrow, &Machine::A, false};
const Side fromP{"P sender til bus", 37, 7, rightArrow, &Machine::P, true};
const Side fromIoPort{"I/O-port send til bus", 37, 13, rightArrow, &Machine::ioPort, false};
const Side fromLDR{"LDR sender til bus", 55, 2, leftArrow, &Machine::LDR, false};
const Side fromI{"I sender til bus", 37, 9, rightArrow, &Machine::I, false};

const Side toX{"X modtager fra bus", 37, 2, leftArrow, &Machine::X, false};
const Side toY{"Y modtager fra bus", 37, 3, leftArrow, &Machine::Y, false};
const Side toA{"A modtager fra bus", 37, 5, leftArrow, &Machine::A, false};
const Side toP{"P modtager fra bus", 37, 7, leftArrow, &Machine::P, true};
const Side toI{"I modtager fra bus", 37, 9, leftArrow, &Machine::I, false};
const Side toIoPort{"I/O-port modtag fra bus", 37, 13, leftArrow, &Machine::ioPort, false};
const Side toLDR{"LDR modtager fra bus", 55, 2, rightArrow, &Machine::LDR, false};
const Side toLAR{"LAR modtager fra bus", 55, 13, rightArrow, &Machine::LAR, true};

// A control pulse: its words on row 24, its sign on screen rows row + 6 to row + 8, its effect.
struct Pulse {
  const char* description;
  int column, row;
  Sign sign;
  const char* label;
  void (*effect)(Machine&);
};

// The pulses' effects on the machine.
void ReadMemory(Machine& m) { m.LDR = m.memory[m.LAR]; }
void WriteMemory(Machine& m) { m.memory[m.LAR] = m.LDR; }
void CountP(Machine& m) { m.P = int16_t(m.P + 1); }
void Add(Machine& m) { m.A = int16_t(m.X + m.Y); }
void Subtract(Machine& m) { m.A = int16_t(m.X - m.Y); }
void Multiply(Machine& m) { m.A = int16_t(int32_t(m.X) * m.Y); }  // the low 16 bits
void Divide(Machine& m) { m.A = int16_t(m.X / m.Y); }             // truncated toward zero
void Nothing(Machine&) {}
// The external device delivers a random number: taken from the machine once, then followed.
void ReadIoPort(Machine& m) {
  EXPECT_GE(machine.ioPort, 1) << "the external device's number";
  EXPECT_LE(machine.ioPort, 256) << "the external device's number";
  m.ioPort = machine.ioPort;
}

const Pulse memoryRead{"læseimpuls til lager", 55, 12, memorySign, " læs", ReadMemory};
const Pulse memoryWrite{"skriveimpuls til lager", 55, 12, memorySign, "skriv", WriteMemory};
const Pulse countP{"tælleimpuls til P", 37, 7, cpuSign, "  tæl", CountP};
const Pulse aluAdd{"add-impuls til ALU", 37, 4, cpuSign, "  add", Add};
const Pulse aluSub{"sub-impuls til ALU", 37, 4, cpuSign, "  sub", Subtract};
const Pulse aluMult{"mult-impuls til ALU", 37, 4, cpuSign, "  mult", Multiply};
const Pulse aluDiv{"div-impuls til ALU", 37, 4, cpuSign, "  div", Divide};
const Pulse ioRead{"læseimpuls til I/O-port", 37, 12, cpuSign, " læs", ReadIoPort};
const Pulse ioWrite{"skriveimpuls til I/O-port", 37, 12, cpuSign, "skriv", Nothing};
const Pulse stop{"Stopimpuls til CPU", 37, 8, cpuSign, " stop", Nothing};

struct Step {
  const char* microOperation;
  const Side* sender;  // with receiver, or both null
  const Side* receiver;
  const Pulse* pulse;
  const char* explanation;
};

const std::vector<Step> fetch = {
    {"LAR:=P", &fromP, &toLAR, nullptr, "Lageradresse indstillet til at læse ordre"},
    {"læs lager", nullptr, nullptr, &memoryRead, "Ordren er læst og står nu i LDR"},
    {"I:=LDR", &fromLDR, &toI, nullptr, "Ordren står nu i I (Instruktionsregister)"},
    {"tæl i P", nullptr, nullptr, &countP, "P er sat til at pege på næste ordre"},
};

// The fetch followed by the entry's own steps.
std::vector<Step> Program(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps = fetch;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// ADD, SUB, MULT and DIV load X and Y alike before the ALU step.
const std::vector<Step> loadOperands = {
    {"X:=A", &fromA, &toX, nullptr, "X klar til addition (A står nu i X)"},
    {"LAR:=I", &fromI, &toLAR, nullptr, "Lageradresse instillet til læsning af tal"},
    {"læs lager", nullptr, nullptr, &memoryRead, "Tallet er læst og står nu i LDR"},
    {"Y:=LDR", &fromLDR, &toY, nullptr, "Y klar til addition (Læst tal står nu i Y)"},
};

struct Entry {
  int number;
  const char* name;
  int moves;  // arrow presses from "HENT", the start entry: down if positive, up if negative
  int16_t word;
  int lowA, highA;  // the range selection gives A; empty (low > high): A keeps its value
  std::vector<Step> steps;
};

const Entry entries[] = {
    {0, "TOM", -2, 8, 1, 0, Program({})},
    {1, "STOP", -1, 264, 1, 0,
     Program({{{"stop", nullptr, nullptr, &stop, R"(CPU er "standses")"}}})},
    {2, "HENT", 0, 520, 1, 0,
     Program({{
         {"LAR:=I", &fromI, &toLAR, nullptr, "Lageradresse indstillet til at læse celle"},
         {"læs lager", nullptr, nullptr, &memoryRead, "Cellen er læst og står nu i LDR"},
         {"A:=LDR", &fromLDR, &toA, nullptr, "Den hentede celle står nu i A. "},
     }})},
    {3, "GEM", 1, 776, 1, 0,
     Program({{
         {"LAR:=I", &fromI, &toLAR, nullptr, "Lageradresse indstillet til skrivning"},
         {"LDR:=A", &fromA, &toLDR, nullptr, "Lagerdata indstillet til skrivning"},
         {"skriv lager", nullptr, nullptr, &memoryWrite, "A er skrevet i cellen"},
     }})},
    {4, "ADD", 2, 1032, 1, 0,
     Program({loadOperands,
              {{"add i ALU", nullptr, nullptr, &aluAdd, "ALU har adderet X og Y: resultat i A"}}})},
    {5, "SUB", 3, 1288, 1, 0,
     Program({loadOperands,
              {{"sub i ALU", nullptr, nullptr, &aluSub,
                "ALU har subtraheret Y fra X: resultat i A"}}})},
    {6, "MULT", 4, 1544, 1, 0,
     Program({loadOperands,
              {{"mult i ALU", nullptr, nullptr, &aluMult,
                "ALU har multipliceret X og Y: resultat i A"}}})},
    {7, "DIV", 5, 1800, 1, 0,
     Program(
         {loadOperands,
          {{"div i ALU", nullptr, nullptr, &aluDiv, "ALU har divideret X med Y: resultat i A"}}})},
    {8, "IND", 6, 2056, 1, 0,
     Program({{
         {"læs I/O-port", nullptr, nullptr, &ioRead, "Et tal er læst fra ydre enhed; er nu i I/O"},
         {"LAR:=I", &fromI, &toLAR, nullptr, "Lageradresse indstillet til skrivning"},
         {"LDR:=I/O-port", &fromIoPort, &toLDR, nullptr, "Lagerdata indstillet til skrivning"},
         {"skriv lager", nullptr, nullptr, &memoryWrite, "Det indlæste tal er skrevet i lageret"},
     }})},
    {9, "UD", 7, 2312, 1, 0,
     Program({{
         {"LAR:=I", &fromI, &toLAR, nullptr, "Lageradresse indstillet til læsning"},
         {"læs lager", nullptr, nullptr, &memoryRead, "Tallet er læst og står nu i LDR"},
         {"I/O-port:=LDR", &fromLDR, &toIoPort, nullptr,
          "Tallet læst fra lageret står nu i I/O-port"},
         {"skriv I/O-port", nullptr, nullptr, &ioWrite, "Tallet er udskrevet på ydre enhed"},
     }})},
    {10, "HOP", 8, 2568, 1, 0,
     Program({{{"P:=I", &fromI, &toP, nullptr, "P er sat til hopordrens adresse"}}})},
    {11, "HNUL med A=0", 9, 2824, 0, 0,
     Program({{{"IF A=0 THEN P:=I", &fromI, &toP, nullptr, "P er sat til hopordrens adresse"}}})},
    {12, "HNUL med A<>0", 10, 2824, 1, 64,
     Program(
         {{{"IF A=0 THEN P:=I", nullptr, nullptr, nullptr, "Da A ikke er nul, er P uændret"}}})},
    // Reached upwards through the wrap-around from "TOM".
    {13, "HNEG med A<0", -4, 3080, -63, -1,
     Program({{{"IF A<0 THEN P:=I", &fromI, &toP, nullptr, "P er sat til hopordrens adresse"}}})},
    {14, "HNEG med A>=0", -3, 3080, 0, 64,
     Program({{{"IF A<0 THEN P:=I", nullptr, nullptr, nullptr,
                "Da A ikke er negativ, er P uændret"}}})},
};

// The machine as a fresh start leaves it, with the selected entry's word in cell 4.
Machine StartState(int16_t word) {
  Machine m = StartValues();
  m.memory[instructionCell] = word;
  return m;
}

// Where each register's lamps stand.
struct Place {
  const char* name;
  int16_t Machine::*field;
  int column, row, bits;
};
const Place places[] = {
    {"X", &Machine::X, 24, 8, 16},     {"Y", &Machine::Y, 24, 9, 16},
    {"A", &Machine::A, 24, 11, 16},    {"P", &Machine::P, 30, 13, 8},
    {"I", &Machine::I, 24, 15, 16},    {"I/O-port", &Machine::ioPort, 24, 19, 16},
    {"LDR", &Machine::LDR, 62, 8, 16}, {"LAR", &Machine::LAR, 68, 19, 8},
};

int Lamps(int16_t value, int bits) { return bits == 16 ? uint16_t(value) : uint8_t(value); }

// Registers and cells, in the machine record and on the panel.
void ExpectState(const Machine& expected) {
  for (const Place& place : places) {
    int16_t value = expected.*place.field;
    EXPECT_EQ(machine.*place.field, value) << place.name;
    EXPECT_EQ(LampValue(place.column, place.row, place.bits / 4), Lamps(value, place.bits))
        << place.name << " on the panel";
  }
  for (int cell = 4; cell <= 8; ++cell) {
    EXPECT_EQ(machine.memory[cell], expected.memory[cell]) << "cell " << cell;
    EXPECT_EQ(WordAt(62, cell + 7), uint16_t(expected.memory[cell])) << "cell " << cell;
  }
}

int Characters(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) n += (uint8_t(c) & 0xC0) != 0x80;
  return n;
}
std::string Padded(std::string text, int width) {
  return text + std::string(std::size_t(width - Characters(text)), ' ');
}

// The listing in columns 1 to 18 of rows 13 to 21, with the marker before step marked (0: none).
void ExpectListing(const Entry& entry, int marked) {
  for (int i = 1; i <= 9; ++i) {
    std::string line = i <= int(entry.steps.size())
                           ? std::string(i == marked ? ">" : " ") + " " +
                                 entry.steps[std::size_t(i - 1)].microOperation
                           : "";
    EXPECT_EQ(RowText(12 + i, 1, 18), Padded(line, 18)) << "listing row " << 12 + i;
  }
}

// The panel beside the bus where arrows and signs stand: columns 37 to 42 and 55 to 60 of
// rows 6 to 21, drawn as text. Apart from them only the labels of cells 4 and 8 stand there.
struct Picture {
  char32_t cells[26][81];
  Picture() {
    for (auto& row : cells)
      for (char32_t& c : row) c = U' ';
    Put(59, 11, U"4:");
    Put(59, 15, U"8:");
  }
  void Put(int column, int row, std::u32string_view text) {
    for (char32_t c : text) cells[row][column++] = c;
  }
  void Put(int column, int row, Shape shape) {
    for (int i = 0; i < shape.length; ++i) cells[row][column + i] = cp865Unicode[shape.codes[i]];
  }
  void Put(int column, int row, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) cells[row][column++] = DecodeUtf8(utf8, i);
  }
  std::string Text() const {
    std::string text;
    for (int row = 6; row <= 21; ++row) {
      for (int column = 37; column <= 60; ++column) {
        if (column == 43) text += " | ";
        if (column >= 43 && column <= 54) continue;
        char utf8[4];
        text.append(utf8, std::size_t(EncodeUtf8(cells[row][column], utf8)));
      }
      text += '\n';
    }
    return text;
  }
};

Picture Shown() {
  Picture shown;
  for (int row = 6; row <= 21; ++row)
    for (int column = 37; column <= 60; ++column)
      shown.cells[row][column] = cp865Unicode[CellAt(column, row).code];
  return shown;
}

// What must stand on the screen at the prompt after step number (0: the start prompt).
void ExpectPrompt(const Entry& entry, int number, const Machine& expected) {
  const int steps = int(entry.steps.size());
  ExpectListing(entry, number);
  const char* prompt[2] = {"MELLEMRUM:", number == 0 ? "start instruktion" : "næste mikrotrin"};
  if (number == steps) prompt[0] = "Ordre slut", prompt[1] = "Tryk på ESC";
  EXPECT_EQ(RowText(23, 1, 18), Padded(prompt[0], 18));
  EXPECT_EQ(RowText(24, 1, 18), Padded(prompt[1], 18));

  std::string transfer, pulse, explanation;
  Picture panel;
  std::string bus(12, ' ');
  if (number > 0) {
    const Step& step = entry.steps[std::size_t(number - 1)];
    if (step.sender) {
      transfer = std::string(step.sender->description) + ", " + step.receiver->description;
      panel.Put(step.sender->column, step.sender->row + 6, step.sender->arrow);
      panel.Put(step.receiver->column, step.receiver->row + 6, step.receiver->arrow);
    }
    if (step.pulse) {
      const Pulse& p = *step.pulse;
      pulse = p.description;
      panel.Put(p.column, p.row + 6, p.sign.arrowLine);
      panel.Put(p.column, p.row + 7, p.sign.stemLine);
      panel.Put(p.column, p.row + 8, std::string_view(p.label));
    }
    explanation = step.explanation;
  }
  EXPECT_EQ(RowText(23, 37, 80), Padded(transfer, 44)) << "bus transfer";
  EXPECT_EQ(RowText(24, 37, 80), Padded(pulse, 44)) << "other pulse";
  EXPECT_EQ(RowText(25, 37, 80), Padded(explanation, 44)) << "explanation";
  EXPECT_EQ(Shown().Text(), panel.Text()) << "arrows and signs";

  const Side* sender = number > 0 ? entry.steps[std::size_t(number - 1)].sender : nullptr;
  if (!sender) {
    EXPECT_EQ(RowText(21, 43, 54), std::string(12, ' ')) << "no value on the bus";
  } else if (sender->isByte) {
    EXPECT_EQ(RowText(21, 43, 48), std::string(6, ' ')) << "a byte on the bus";
    EXPECT_EQ(ByteAt(49, 21), Lamps(expected.bus, 8)) << "the bus";
  } else {
    EXPECT_EQ(WordAt(43, 21), Lamps(expected.bus, 16)) << "the bus";
  }
  ExpectState(expected);
}

// The step's bus transfer and pulse, carried out on the expected machine.
void Perform(const Step& step, Machine& m) {
  if (step.sender) {
    m.bus = m.*step.sender->field;
    m.*step.receiver->field = step.receiver->isByte ? int16_t(m.bus % 256) : m.bus;
  }
  if (step.pulse) step.pulse->effect(m);
}

std::string Repeated(const char* key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

TEST(Instructions, EveryEntryStepByStepFromTheStartState) {
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    const int steps = int(entry.steps.size());
    const int arrows = entry.moves < 0 ? -entry.moves : entry.moves;
    // "x" leaves the title, "S" opens the selection, ESC leaves it, "U" runs the entry; a
    // space starts the run and each further one the next step; ESC after the last.
    const std::string script = "xS" + Repeated(entry.moves < 0 ? "<up>" : "<down>", arrows) +
                               "<esc>U" + std::string(std::size_t(steps), ' ') + "<esc>";
    const int startPrompt = 4 + arrows;  // keys read before the start prompt's key

    Machine expected = StartState(entry.word);
    int promptsSeen = 0;
    HeadlessDevice device;
    device.Type(script);
    device.beforeKey = [&] {
      const int number = device.keysRead - startPrompt;
      if (number < 0 || number > steps) return;
      SCOPED_TRACE(number == 0 ? std::string("start prompt") : "step " + std::to_string(number));
      if (number == 0) {
        EXPECT_EQ(machine.currentOpcode, entry.number);
        if (entry.lowA <= entry.highA) {  // the selection set A, mostly at random: taken once
          EXPECT_GE(machine.A, entry.lowA);
          EXPECT_LE(machine.A, entry.highA);
          expected.A = machine.A;
        }
      } else {
        Perform(entry.steps[std::size_t(number - 1)], expected);
      }
      ExpectPrompt(entry, number, expected);
      ++promptsSeen;
    };
    RunResult result = RunProgram(device);

    EXPECT_FALSE(result.ended);
    EXPECT_EQ(promptsSeen, steps + 1);
    EXPECT_EQ(device.keysRead, startPrompt + steps + 1) << "every key was read";
    expected.P = 4;  // every run ends with P back at the instruction cell
    ExpectState(expected);
    ExpectListing(entry, 0);
  }
}

}  // namespace
