// The bar's Tal: a small form for the run's own numbers (A, memory cell 8, the I/O-port's
// input), which starts the program again at the title with them.
'use strict';

(function(page) {
  var button = document.getElementById('numbers-button');
  var panel = document.getElementById('numbers-panel');
  var form = document.getElementById('numbers-form');

  // The program's options for them, from its table: the address's parameter, the option, and
  // the form's field for it.
  var routes = page.addressParameters.filter(function(route) { return route[2] === 'numbers'; });
  function Field(option) { return form.elements[option]; }

  // The numbers each start gets: the address's (start.js puts them in numberArguments), until
  // the form replaces them.
  function Given() {
    var given = {}, list = page.numberArguments;
    for (var i = 0; i + 1 < list.length; i += 2)
      if (!Object.prototype.hasOwnProperty.call(given, list[i].slice(2)))
        given[list[i].slice(2)] = list[i + 1];
    return given;
  }

  // Whether the option is one of the form's, and then its field's label in the page's language,
  // for a refusal that names it.
  page.NumberField = function(option) {
    var field = routes.some(function(route) { return route[1] === option; }) && Field(option);
    return field ? field.labels[0].textContent : null;
  };

  function Open() {
    var given = Given();
    routes.forEach(function(route) { Field(route[1]).value = given[route[1]] || ''; });
    panel.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    Field(routes[0][1]).focus();
  }

  // The focus goes back to Tal from the keyboard, or where it was inside the panel.
  function Close(fromKeyboard) {
    var inside = panel.contains(document.activeElement);
    panel.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    if (fromKeyboard || inside) button.focus();
  }

  // Opened, by a click too, the focus is in its first field, ready for a number.
  button.addEventListener('click', function(event) {
    if (!panel.hidden) {
      Close(event.detail === 0);
      if (event.detail > 0) page.FocusScreen();
    } else {
      Open();
    }
  });
  page.BarButton(document.getElementById('numbers-close'), Close);
  panel.addEventListener('keydown', function(event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    Close(true);
  });

  // A fresh run at the title: the moment on show cannot be kept, as its screen shows the old
  // numbers. An empty field gives none; the program refuses a number it does not take, and the
  // page then names the field.
  form.addEventListener('submit', function(event) {
    event.preventDefault();
    var numbers = [];
    routes.forEach(function(route) {
      var value = Field(route[1]).value.trim();
      if (value !== '') numbers.push('--' + route[1], value);
    });
    page.numberArguments = numbers;
    page.numbersFromForm = true;
    panel.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    page.start();
  });
})(tobul);
