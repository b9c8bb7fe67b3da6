// The page's language, chosen by the address, and its words on the page's elements.
'use strict';

(function(page) {
  // The language of that name, or null: only a name of the list, never another property.
  function KnownLanguage(name) { return page.languages.indexOf(name) >= 0 ? name : null; }

  // The address's language where the page has its words, else the default; the program is
  // given the address's lang as it stands and refuses a name it does not know.
  page.language =
      KnownLanguage(new URLSearchParams(location.search).get('lang')) || page.languages[0];
  page.words = page.texts[page.language];

  page.NextLanguage = function() {
    var languages = page.languages;
    return languages[(languages.indexOf(page.language) + 1) % languages.length];
  };

  // Names as a list to read: "da eller en", "da, de eller en".
  page.ListOf = function(names) {
    if (names.length < 2) return names.join('');
    return names.slice(0, -1).join(', ') + ' ' + page.words.or + ' ' + names[names.length - 1];
  };

  // Fills a text's {name} places.
  page.Fill = function(text, values) {
    return text.replace(/\{(\w+)\}/g, function(all, name) { return values[name]; });
  };

  // Every element's words from the table: data-text its text, data-label its label; the
  // on-screen letters, and the switch, named in its language.
  var keyPad = document.getElementById('keys');
  var langButton = document.getElementById('lang-button');
  page.ApplyWords = function() {
    var words = page.words;
    document.documentElement.lang = page.language;
    document.title = words.title;
    document.querySelector('meta[name="description"]').content = words.description;
    document.querySelectorAll('[data-text]').forEach(function(element) {
      element.textContent = words[element.dataset.text];
    });
    document.querySelectorAll('[data-label]').forEach(function(element) {
      element.setAttribute('aria-label', words[element.dataset.label]);
    });
    var letters = words.menuLetters + words.quitLetters;
    keyPad.querySelectorAll('button.letter').forEach(function(button, i) {
      button.dataset.key = letters[i].toLowerCase();
    });
    // The answer keys, in a row of their own, have the program's words.
    keyPad.querySelectorAll(':scope > button').forEach(function(button) {
      var key = button.dataset.key;
      button.textContent = words.keyCaps[key] || key.toUpperCase();
      if (words.keyNames[key])
        button.setAttribute('aria-label', words.keyNames[key]);
      else
        button.removeAttribute('aria-label');
    });
    var next = page.NextLanguage();
    langButton.textContent = page.texts[next].name;
    langButton.lang = next;
    var body = document.getElementById('help-body');
    body.textContent = '';
    words.helpSections.forEach(function(section) {
      var heading = document.createElement('h3'), list = document.createElement('ul');
      heading.textContent = section.title;
      section.lines.forEach(function(line) {
        var item = document.createElement('li');
        item.textContent = line;
        list.appendChild(item);
      });
      body.appendChild(heading);
      body.appendChild(list);
    });
  };
  page.ApplyWords();
})(tobul);
