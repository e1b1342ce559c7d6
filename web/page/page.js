// The page as the program's desktop: it builds the two windows from the layout, carries out what
// the program asks of them (the `page` object, which web/Page.h reaches), and turns the user's
// actions into the program's commands. What happens, and in which order, is the program's
// (program/, compiled to WebAssembly); the page only shows it.
'use strict';
(function () {
  const MAIN = 0, GRAPH = 1;
  // The windows as designed (resources/design.py), the main window first.
  const DESIGN = JSON.parse(document.getElementById('layout').textContent);
  const FORMS = [DESIGN.Form1, DESIGN.Form2];
  // The class library's fixed colours, and the desktop's scheme colours as the page's style gives
  // them.
  const COLORS = {
    clLime: '#00ff00', clNavy: '#000080', clRed: '#ff0000', clWhite: '#ffffff',
    clBlack: '#000000', clMaroon: '#800000',
    clBtnShadow: 'var(--btn-shadow)', clActiveBorder: 'var(--active-border)',
    clHighlight: 'var(--highlight)', clBtnFace: 'var(--btn-face)', clBtnText: 'var(--btn-text)',
  };
  // The help and horizontal-split cursors are the browser's own; the drag cursor, which browsers
  // lack, is the Windows program's.
  const CURSORS = {
    Arrow: 'default', Help: 'help', HorizontalSplit: 'col-resize',
    Drag: 'url(' + (document.documentElement.dataset.dragCursor || '') + '), default',
  };
  // The page's space around the windows, in page pixels.
  const MARGIN = 8;
  // The plot is drawn with at least half a device pixel to a designed one (plot/Surface.h): the
  // windows are not made smaller than that on a screen of few pixels; the page scrolls instead.
  const SMALLEST_PLOT_SCALE = 0.5;

  const desktop = document.getElementById('desktop');
  const errorBox = document.getElementById('errorbox');
  const announcer = document.getElementById('announcer');
  let program = null; // the WebAssembly module, once created

  // --- the message queue --------------------------------------------------------------------
  // One command at a time, to its end: what the browser does while a command runs (a focus that
  // moves when a window comes forward) is handled after it, in order, as a desktop's message loop
  // would.
  const queue = [];
  let running = true; // until start-up has run
  let ended = false;
  function post(action) {
    queue.push(action);
    if (!running)
      drain();
  }
  function drain() {
    running = true;
    try {
      while (queue.length && !ended)
        queue.shift()();
    } finally {
      running = false;
      if (ended)
        queue.length = 0;
    }
  }
  function command(name, ...args) {
    post(() => program['_risonanza_' + name](...args));
  }

  // --- the windows --------------------------------------------------------------------------
  const windows = [];   // per window: {element, client, controls by name, focus}
  let zTop = 1;
  let activeWindow = -1;
  let pointerFocus = false;

  // A designed colour, by its identifier; push buttons have none and take the desktop's button
  // colours.
  function colorOf(color, ifNone) {
    return COLORS[color ? color.name : ifNone];
  }

  function makeControl(form, design) {
    let element;
    if (design.kind == 'Label') {
      element = document.createElement('div');
      element.className = 'label';
      element.textContent = design.caption;
    } else if (design.kind == 'Edit') {
      element = document.createElement('input');
      element.type = 'text';
      element.className = 'edit';
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocapitalize', 'off');
    } else {
      element = document.createElement('button');
      element.type = 'button';
      element.className = 'button';
      element.textContent = design.caption;
    }
    const [left, top, width, height] = design.rect;
    element.id = form.name + '_' + design.name;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    // Labels size themselves to their captions.
    if (design.kind != 'Label') {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    // A font of character height n, as the Linux program sets it (app/windows/DesignFont.cpp).
    element.style.font = (design.font.italic ? 'italic ' : '') + (design.font.bold ? 'bold ' : '') +
                         (design.font.characterHeight + 1) +
                         'px "Risonanza Sans", "Liberation Sans", Arial, sans-serif';
    element.style.color = colorOf(design.textColor, 'clBtnText');
    element.style.background = colorOf(design.background, 'clBtnFace');
    element.style.cursor = CURSORS[design.cursor];
    if (design.accessibleName)
      element.setAttribute('aria-label', design.accessibleName);
    element.hidden = !design.visible;
    return element;
  }

  function createWindow(index) {
    const form = FORMS[index];
    const element = document.createElement('section');
    element.className = 'window';
    element.id = form.name;
    element.setAttribute('aria-labelledby', form.name + '-caption');
    const [left, top, width, height] = form.frame;
    const place = origin();
    element.style.left = left - place[0] + 'px';
    element.style.top = top - place[1] + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';

    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.id = form.name + '-caption';
    caption.textContent = form.caption;
    const close = document.createElement('button');
    close.type = 'button';
    close.className = 'close';
    close.tabIndex = -1;
    close.setAttribute('aria-label', 'Chiudi');
    close.textContent = '\u2715';
    close.addEventListener('click', () => command(index == MAIN ? 'esci' : 'graph_window_closed'));
    bar.append(caption, close);

    const client = document.createElement('div');
    client.className = 'client';
    client.style.background = colorOf(form.background);
    const controls = {};
    const record = {element, client, controls, form, focus: null, plot: null, description: null};
    if (index == GRAPH)
      addPlot(record);
    for (const design of form.controls) {
      const control = makeControl(form, design);
      controls[design.name] = control;
      client.append(control);
    }
    element.append(bar, client);
    windows[index] = record;
    wireWindow(index);
    if (index == MAIN) {
      element.hidden = false;
      desktop.append(element);
      activate(MAIN);
    } else {
      element.hidden = true;
      desktop.append(element);
    }
    fit();
  }

  // The plot: a canvas over the graph window's client area, under its button, whose pixels are
  // the program's surface one to one; an image for screen readers, described in words.
  function addPlot(record) {
    const canvas = document.createElement('canvas');
    canvas.className = 'plot';
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', program.UTF8ToString(program._risonanza_plot_name()));
    const description = document.createElement('p');
    description.id = 'plot-description';
    description.hidden = true;
    canvas.setAttribute('aria-describedby', description.id);
    canvas.width = 0;
    canvas.height = 0;
    record.client.append(canvas, description);
    record.plot = canvas;
    record.description = description;
  }

  function tabStops(index) {
    return windows[index].form.controls
        .filter(design => design.tabOrder >= 0)
        .sort((a, b) => a.tabOrder - b.tabOrder)
        .map(design => windows[index].controls[design.name])
        .filter(control => !control.hidden && !control.disabled);
  }

  function moveFocus(index, from, step) {
    const stops = tabStops(index);
    if (!stops.length)
      return;
    const at = stops.indexOf(from);
    const next = at < 0 ? (step > 0 ? 0 : stops.length - 1)
                        : (at + step + stops.length) % stops.length;
    pointerFocus = false;
    stops[next].focus();
  }

  function wireWindow(index) {
    const record = windows[index];
    const {element, controls, form} = record;
    element.addEventListener('focusin', event => {
      record.focus = event.target;
      const control = event.target;
      // A box entered other than by a click has its whole text selected.
      if (control.classList.contains('edit') && !pointerFocus)
        control.select();
      pointerFocus = false;
      setActive(index);
    });
    element.addEventListener('pointerdown', event => {
      if (element.inert)
        return;
      raise(index);
      const target = event.target;
      if (target.matches('input, button:not(.close)')) {
        pointerFocus = true;
      } else {
        // A click elsewhere in a window activates it, its focus where it was.
        event.preventDefault();
        activate(index);
      }
    });
    element.addEventListener('keydown', event => {
      const target = event.target;
      if (event.key == 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        moveFocus(index, target, event.shiftKey ? -1 : 1);
      } else if (target.classList.contains('button') && !event.altKey && !event.ctrlKey) {
        // The arrow keys move from a button to the next control or the previous one.
        if (event.key == 'ArrowRight' || event.key == 'ArrowDown') {
          event.preventDefault();
          moveFocus(index, target, 1);
        } else if (event.key == 'ArrowLeft' || event.key == 'ArrowUp') {
          event.preventDefault();
          moveFocus(index, target, -1);
        }
      }
    });
    if (index == MAIN) {
      controls.Button1.addEventListener('click', () => command('disegna'));
      controls.Button2.addEventListener('click', () => command('esci'));
      controls.Edit1.addEventListener('input', () => command('input_changed'));
      controls.Edit2.addEventListener('input', () => command('input_changed'));
    } else {
      controls.Button1.addEventListener('click', () => command('ritorna'));
    }
  }

  function raise(index) {
    windows[index].element.style.zIndex = ++zTop;
  }

  // The window holding the focus is the active one; the program hears of each change.
  function setActive(index) {
    if (activeWindow == index)
      return;
    if (activeWindow >= 0 && windows[activeWindow])
      windows[activeWindow].element.classList.remove('active');
    activeWindow = index;
    if (index >= 0) {
      windows[index].element.classList.add('active');
      command('window_activated', index);
    }
  }

  function activate(index) {
    const record = windows[index];
    if (!record || record.element.hidden)
      return;
    raise(index);
    let focus = record.focus;
    if (!focus || focus.hidden || !record.element.contains(focus))
      focus = tabStops(index)[0];
    if (focus) {
      pointerFocus = false;
      focus.focus({preventScroll: true});
    }
    setActive(index);
  }

  // Hiding the active window activates the other one, as a window manager does.
  function hide(index) {
    const record = windows[index];
    if (!record)
      return;
    record.element.hidden = true;
    if (activeWindow == index) {
      record.element.classList.remove('active');
      activeWindow = -1;
      const other = 1 - index;
      if (windows[other] && !windows[other].element.hidden && !windows[other].element.inert)
        post(() => activate(other));
    }
  }

  function show(index) {
    windows[index].element.hidden = false;
    raise(index);
  }

  // --- size and place -----------------------------------------------------------------------
  // The windows keep their designed places relative to each other; the pair stands at the page's
  // top left, and is scaled down as a whole where the page is smaller than the design.
  function origin() {
    return [Math.min(...FORMS.map(form => form.frame[0])),
            Math.min(...FORMS.map(form => form.frame[1]))];
  }
  function extent() {
    const [left, top] = origin();
    return [Math.max(...FORMS.map(form => form.frame[0] + form.frame[2])) - left,
            Math.max(...FORMS.map(form => form.frame[1] + form.frame[3])) - top];
  }
  let pageScale = 1;
  function fit() {
    const [width, height] = extent();
    const room = [document.documentElement.clientWidth - 2 * MARGIN,
                  document.documentElement.clientHeight - 2 * MARGIN];
    const ratio = window.devicePixelRatio || 1;
    pageScale = Math.min(1, room[0] / width, room[1] / height);
    pageScale = Math.max(pageScale, SMALLEST_PLOT_SCALE / ratio);
    desktop.style.width = width + 'px';
    desktop.style.height = height + 'px';
    desktop.style.transform = pageScale == 1 ? '' : 'scale(' + pageScale + ')';
    desktop.dataset.scale = pageScale;
    document.body.style.overflow =
        width * pageScale > room[0] + 1 || height * pageScale > room[1] + 1 ? 'auto' : 'hidden';
    const place = (left, top) => {
      desktop.style.left = left + 'px';
      desktop.style.top = top + 'px';
    };
    const left = Math.max(MARGIN, Math.floor((room[0] + 2 * MARGIN - width * pageScale) / 2));
    place(left, MARGIN);
    // The plot's canvas starts on a device pixel, and so does the graph window's client area
    // around it: where a screen has 1.25 or 1.5 device pixels to a page pixel, the windows move
    // by up to a few page pixels for it. Unscaled, the windows stay on whole page pixels.
    const client = windows[GRAPH] && windows[GRAPH].client;
    if (client) {
      const box = client.getBoundingClientRect();
      const step = pageScale == 1 ? 1 : 1 / 64;
      const onDevicePixel = at => Math.abs(at * ratio - Math.round(at * ratio)) < 1e-3;
      const shift = at => {
        for (let d = 0; d < 16; d += step)
          if (onDevicePixel(at + d))
            return d;
        return 0;
      };
      place(left + shift(box.left), MARGIN + shift(box.top));
    }
  }

  // Device pixels to a designed pixel, where the plot is.
  function plotScale() {
    return (window.devicePixelRatio || 1) * pageScale;
  }

  function clientSize(index) {
    const client = windows[index].client;
    return [client.clientWidth, client.clientHeight];
  }

  // The canvas covers the graph window's client area, and has a pixel for each device pixel
  // wholly inside it (fit() puts its start on one): where the area's far edge falls inside a
  // device pixel, the browser shares that pixel with the frame.
  function plotArea() {
    const box = windows[GRAPH].client.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return {width: Math.floor(box.right * ratio + 1e-3) - Math.ceil(box.left * ratio - 1e-3),
            height: Math.floor(box.bottom * ratio + 1e-3) - Math.ceil(box.top * ratio - 1e-3),
            scale: plotScale()};
  }

  // --- the error box ------------------------------------------------------------------------
  let boxCopyText = '';
  let boxClosed = null;
  function showBox(caption, text, copyText, onClose) {
    errorBox.querySelector('.caption').textContent = caption;
    document.getElementById('errorbox-text').textContent = text;
    boxCopyText = copyText;
    boxClosed = onClose;
    errorBox.showModal();
    document.getElementById('errorbox-ok').focus();
  }
  document.getElementById('errorbox-ok').addEventListener('click', () => errorBox.close());
  // A click elsewhere, in the box or behind it, leaves the focus on OK, as in a system's message
  // box, so that Enter still closes it.
  document.addEventListener('mousedown', event => {
    if (errorBox.open && !(errorBox.contains(event.target) && event.target.closest('button')))
      event.preventDefault();
  }, true);
  errorBox.querySelector('.close').addEventListener('click', () => errorBox.close());
  errorBox.addEventListener('close', () => {
    const closed = boxClosed;
    boxClosed = null;
    if (closed)
      closed();
  });
  // The box's one button keeps the focus: Tab goes round to it, as in a system's message box,
  // and never on to the browser's toolbar.
  errorBox.addEventListener('keydown', event => {
    if (event.key == 'Tab') {
      event.preventDefault();
      document.getElementById('errorbox-ok').focus();
    }
  });
  // Ctrl+C copies the box as the system's message box does: caption, text and button.
  errorBox.addEventListener('keydown', event => {
    if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() == 'c') {
      const selection = document.getSelection();
      if (selection && !selection.isCollapsed)
        return;
      event.preventDefault();
      copyBox();
    }
  });
  document.addEventListener('copy', event => {
    if (!errorBox.open)
      return;
    const selection = document.getSelection();
    if (selection && !selection.isCollapsed)
      return;
    event.clipboardData.setData('text/plain', boxCopyText);
    event.preventDefault();
  });
  function copyBox() {
    // The copy command raises the copy event above, which puts the text on the clipboard;
    // where the browser refuses the command, the asynchronous clipboard is asked.
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    if (!copied && navigator.clipboard)
      navigator.clipboard.writeText(boxCopyText).catch(() => {});
  }

  // --- the end ------------------------------------------------------------------------------
  // A page cannot end itself: the windows go, graph window first, and a line says the program
  // has ended, with a button that starts it again. Nothing is kept, so nothing is lost.
  function endProgram() {
    ended = true;
    for (const index of [GRAPH, MAIN]) {
      if (windows[index])
        windows[index].element.remove();
    }
    const line = document.getElementById('ended');
    line.hidden = false;
    document.getElementById('restart').focus();
    document.documentElement.dataset.state = 'ended';
  }
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // --- what the program asks of the page (web/Page.h) ---------------------------------------
  const page = {
    createWindow,
    inputText: box => windows[MAIN].controls[box == 0 ? 'Edit1' : 'Edit2'].value,
    setResultVisible: (box, visible) => {
      windows[MAIN].controls[box == 0 ? 'Edit3' : 'Edit4'].hidden = !visible;
    },
    setResultText: (box, text) => {
      const edit = windows[MAIN].controls[box == 0 ? 'Edit3' : 'Edit4'];
      if (edit.value != text)
        edit.value = text;
    },
    announce: text => {
      // A live region speaks a change: the same text again is made a different one.
      announcer.textContent = announcer.textContent == text ? text + '\u00a0' : text;
    },
    mainClientSize: () => clientSize(MAIN),
    plotArea,
    showPlot: (rgba, width, height) => {
      const canvas = windows[GRAPH].plot;
      if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
        // As large as its pixels on the device, not as the client area: a browser that does not
        // put the edges on device pixels by itself would stretch it by a fraction of a pixel.
        // Where the windows are drawn scaled down, the canvas is scaled back up, so that the
        // browser draws it without resampling.
        const ratio = window.devicePixelRatio || 1;
        canvas.style.width = width ? width / ratio + 'px' : '';
        canvas.style.height = height ? height / ratio + 'px' : '';
      }
      canvas.style.transform = pageScale == 1 ? '' : 'scale(' + 1 / pageScale + ')';
      if (width > 0 && height > 0)
        canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    describePlot: text => {
      windows[GRAPH].description.textContent = text;
    },
    isVisible: index => windows[index] && !windows[index].element.hidden ? 1 : 0,
    isEnabled: index => windows[index] && !windows[index].element.inert ? 1 : 0,
    setEnabled: (index, enabled) => {
      windows[index].element.inert = !enabled;
    },
    keepFocus: index => {
      focusBack.push(windows[index].focus);
    },
    giveFocusBack: () => {
      for (const control of focusBack) {
        if (!control)
          continue;
        const index = windows.findIndex(record => record && record.element.contains(control));
        if (index == activeWindow) {
          pointerFocus = true; // given back, not entered: its selection stays
          control.focus({preventScroll: true});
        } else if (index >= 0) {
          windows[index].focus = control;
        }
      }
      focusBack.length = 0;
    },
    hide,
    show,
    bringToFront: index => {
      show(index);
      activate(index);
    },
    activate,
    activeWindow: () => activeWindow,
    releasePointerCapture: () => {
      for (const record of windows) {
        for (const control of Object.values(record.controls))
          for (const id of pointersDown)
            if (control.hasPointerCapture && control.hasPointerCapture(id))
              control.releasePointerCapture(id);
      }
    },
    showErrorBox: (owner, caption, text, copyText) => {
      showBox(caption, text, copyText, () => command('error_box_closed'));
    },
    showStartupFailureBox: (caption, text) => {
      showBox(caption, text, text, endProgram);
    },
    fileName: () => {
      const path = location.pathname;
      let name = path.substring(path.lastIndexOf('/') + 1);
      try {
        name = decodeURIComponent(name);
      } catch (e) {
        // An address that is not valid UTF-8 keeps its escapes.
      }
      return name;
    },
    endProgram: () => post(endProgram),
  };
  const focusBack = [];
  const pointersDown = new Set();
  document.addEventListener('pointerdown', event => pointersDown.add(event.pointerId), true);
  document.addEventListener('pointerup', event => pointersDown.delete(event.pointerId), true);

  // A key or a button pressed in the program: the user chooses the window from now on.
  for (const kind of ['keydown', 'pointerdown'])
    desktop.addEventListener(kind, () => { if (program) command('user_acted'); }, true);
  window.addEventListener('resize', fit);
  // The decimal mark follows the browser's preferred language, read again when it changes.
  window.addEventListener('languagechange', () => command('settings_changed'));
  // A change of the device pixels to a page pixel (the browser's zoom, another screen).
  function watchRatio() {
    const ratioQuery = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    ratioQuery.addEventListener('change', () => {
      fit();
      watchRatio();
    }, {once: true});
  }
  watchRatio();

  // A web server's copy works offline once seen: its service worker keeps it.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol) &&
      document.querySelector('link[rel=manifest]'))
    navigator.serviceWorker.register('service-worker.js').catch(() => {});

  // --- start ---------------------------------------------------------------------------------
  // The module is the object given to it: its functions are there from the start-up on, which
  // runs (main) before the module's promise settles. Start-up is one command: what the windows'
  // creation sets off in the browser is handled after it.
  const module = {
    page,
    postRun: [() => {
      document.title = module.UTF8ToString(module._risonanza_title());
      drain();
      if (!ended && !errorBox.open) {
        document.documentElement.dataset.state = 'ready';
        performance.mark('risonanza-ready');
      }
    }],
  };
  program = module;
  // A browser without WebAssembly, or without its exceptions, cannot run the program: it says so.
  const cannotStart = () => {
    ended = true;
    document.querySelector('#ended p').textContent =
        'Questo browser non può avviare Risonanza: serve un browser aggiornato.';
    document.getElementById('restart').hidden = true;
    document.getElementById('ended').hidden = false;
  };
  try {
    createRisonanza(module).catch(cannotStart);
  } catch (error) {
    cannotStart();
  }
})();
