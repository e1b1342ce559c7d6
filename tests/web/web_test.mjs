// The web page in real browsers, Debian's Chromium and Firefox ESR, as a student uses it: the
// single file opened from disk and the site from a local server, with the keyboard and the mouse,
// checking what the desktop's end-to-end tests check.
//
// Usage: node web_test.mjs BUILD-WEB-FOLDER PLOT-RENDER
//   BUILD-WEB-FOLDER  scripts/web.sh's build-web, holding risonanza.html and site/
//   PLOT-RENDER       the native plot_render (tests/windows), which draws what the Linux
//                     program's surface holds for an input
// RISONANZA_WEB_BROWSERS="chromium firefox" chooses the browsers (both by default);
// RISONANZA_WEB_SCREENSHOTS=FOLDER writes Chromium's pictures of both windows there.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {PATIENCE, decodePng, launch, readLayout, readPam, serve} from './browser.mjs';

const [buildFolder, plotRender] = process.argv.slice(2).map(p => path.resolve(p));
if (!buildFolder || !plotRender) {
  console.error('usage: node web_test.mjs BUILD-WEB-FOLDER PLOT-RENDER');
  process.exit(2);
}
const browsers = (process.env.RISONANZA_WEB_BROWSERS || 'chromium firefox').split(/\s+/).filter(Boolean);
const screenshots = process.env.RISONANZA_WEB_SCREENSHOTS;
const FILE_URL = pathToFileURL(path.join(buildFolder, 'risonanza.html')).href;
const LAYOUT = readLayout(buildFolder);
const MAIN = LAYOUT.Form1, GRAPH = LAYOUT.Form2;
const id = (form, control) => '#' + form.name + '_' + control;
const EDIT1 = id(MAIN, 'Edit1'), EDIT2 = id(MAIN, 'Edit2'), EDIT3 = id(MAIN, 'Edit3');
const EDIT4 = id(MAIN, 'Edit4'), DISEGNA = id(MAIN, 'Button1'), ESCI = id(MAIN, 'Button2');
const RITORNA = id(GRAPH, 'Button1');
const TITLE = 'risonanza'; // from risonanza.html, as from an executable's name
// The designed client areas: the outer frames less the frame's borders and title bar.
const BORDER = 4, TITLE_BAR = 19;
const clientOf = form => [form.frame[2] - 2 * BORDER, form.frame[3] - 2 * BORDER - TITLE_BAR];
const HIGHLIGHT = 0x308cc6; // the page's scheme colour behind the plot

// --- the page --------------------------------------------------------------------------------

async function openPage(browser, url, {scale = 1, width = 1000, height = 720} = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(PATIENCE);
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.errors = errors;
  await page.setViewport({width, height, deviceScaleFactor: scale});
  await page.goto(url);
  await waitReady(page);
  return page;
}

async function waitReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state == 'ready',
                             {timeout: PATIENCE});
}

// What the page shows, read at once.
function look(page) {
  return page.evaluate(() => {
    const edit = id => {
      const e = document.getElementById(id);
      return e ? {value: e.value, shown: !e.hidden} : null;
    };
    const box = document.getElementById('errorbox');
    return {
      focus: document.activeElement ? document.activeElement.id : '',
      title: document.title,
      edit1: edit('Form1_Edit1'), edit2: edit('Form1_Edit2'),
      edit3: edit('Form1_Edit3'), edit4: edit('Form1_Edit4'),
      main: !!document.getElementById('Form1') && !document.getElementById('Form1').hidden,
      graph: !!document.getElementById('Form2') && !document.getElementById('Form2').hidden,
      active: [...document.querySelectorAll('.window.active')].map(w => w.id).join(),
      box: box.open ? {caption: box.querySelector('.caption').textContent,
                       text: document.getElementById('errorbox-text').textContent} : null,
      announced: document.getElementById('announcer').textContent.trim(),
      description: (document.getElementById('plot-description') || {}).textContent || '',
      ended: !document.getElementById('ended').hidden,
      disabled: [...document.querySelectorAll('.window[inert]')].map(w => w.id).join(),
    };
  });
}

async function waitFor(page, what, predicate) {
  let last;
  const deadline = Date.now() + PATIENCE;
  for (;;) {
    last = await look(page);
    if (predicate(last))
      return last;
    if (Date.now() > deadline)
      assert.fail('waited for ' + what + '; the page shows ' + JSON.stringify(last));
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// Types `text` over the whole text of a box, as a user who clicks it and selects all.
async function typeInto(page, selector, text) {
  await page.click(selector);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  if (text)
    await page.keyboard.type(text);
  else
    await page.keyboard.press('Backspace');
}

async function disegna(page, L, p) {
  await typeInto(page, EDIT1, L);
  await typeInto(page, EDIT2, p);
  await page.click(DISEGNA);
}

async function ritorna(page) {
  await page.click(RITORNA);
  return waitFor(page, 'Ritorna to hide the graph window', s => !s.graph && s.active == 'Form1');
}

// OK closes the box; so do Enter (OK has the focus) and Escape.
async function closeBox(page, key) {
  if (key)
    await page.keyboard.press(key);
  else
    await page.click('#errorbox-ok');
  return waitFor(page, 'the error box to close', s => !s.box && !s.disabled);
}

// --- the plot's pixels ------------------------------------------------------------------------

// The canvas's pixels on the screen, from a screenshot of the viewport, in device pixels.
async function plotOnScreen(page) {
  const {left, top, ratio} = await page.evaluate(() => {
    const box = document.querySelector('.plot').getBoundingClientRect();
    return {left: box.left, top: box.top, ratio: window.devicePixelRatio};
  });
  const shot = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
  return {shot, left: Math.round(left * ratio), top: Math.round(top * ratio)};
}

// What the Linux program's surface holds for L and p at the main window's client size, on a
// surface of the given size in device pixels at `scale`.
function linuxPlot(L, p, [width, height], scale) {
  const [mainWidth, mainHeight] = clientOf(MAIN);
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'plot-')), 'plot.pam');
  execFileSync(plotRender, [L, p, String(mainWidth), String(mainHeight), String(width),
                            String(height), out, String(scale)]);
  return readPam(out);
}

// Compares the screen with the surface: drawn pixels as drawn, the rest the window's background;
// the Ritorna button, which lies over the plot area, is left out.
async function assertPlot(page, L, p, scale) {
  // The graph window's client area in whole device pixels: where an edge falls inside one, the
  // browser shares that pixel with the frame. Windows scaled down to fit the page have their
  // frames' borders and title bar rounded to whole device pixels too.
  const [graphWidth, graphHeight] = clientOf(GRAPH);
  const size = await page.$eval('.plot', canvas => [canvas.width, canvas.height]);
  const slack = Number.isInteger(scale * 4) ? 2 : 4;
  for (const [shown, designed] of [[size[0], graphWidth], [size[1], graphHeight]])
    assert.ok(Math.abs(shown - designed * scale) < slack, `a plot of ${size} at ${scale * 100} %`);
  const expected = linuxPlot(L, p, size, scale);
  const {shot, left, top} = await plotOnScreen(page);
  const [bx, by, bw, bh] = GRAPH.byName.Button1.rect;
  const button = [Math.floor((bx - 2) * scale), Math.floor((by - 2) * scale),
                  Math.ceil((bx + bw + 2) * scale), Math.ceil((by + bh + 2) * scale)];
  let wrong = 0, first = '';
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      if (x >= button[0] && x < button[2] && y >= button[1] && y < button[3])
        continue;
      const want = expected.pixels[y * expected.width + x];
      // Where windows scaled down to fit the page end inside a device pixel, the browser blends
      // the background of the client area's outermost pixels with the frame's.
      const edge = x == 0 || y == 0 || x == expected.width - 1 || y == expected.height - 1;
      if (!(want >>> 24) && edge && !Number.isInteger(scale * 4))
        continue;
      const color = want >>> 24 ? want & 0xffffff : HIGHLIGHT;
      const sx = left + x, sy = top + y;
      const got = sx < shot.width && sy < shot.height ? shot.pixels[sy * shot.width + sx] : -1;
      if (got != color) {
        if (!wrong)
          first = `(${x}, ${y}): ${got.toString(16)} instead of ${color.toString(16)}`;
        ++wrong;
      }
    }
  }
  assert.equal(wrong, 0, `${wrong} plot pixels differ at ${scale * 100} %, first ${first}`);
}

// --- every browser -----------------------------------------------------------------------------

for (const name of browsers) {
  describe(name, () => {
    let browser, italian, server;
    before(async () => {
      browser = await launch(name, 'en-US');
      italian = await launch(name, 'it-IT');
      server = await serve(path.join(buildFolder, 'site'));
    });
    after(async () => {
      await browser?.close();
      await italian?.close();
      server?.close();
    });

    test('start-up: the main window with the focus in L, the graph window hidden', async () => {
      const page = await openPage(browser, FILE_URL);
      const s = await look(page);
      assert.equal(s.focus, EDIT1.slice(1));
      assert.equal(s.title, TITLE);
      assert.deepEqual([s.main, s.graph, s.active], [true, false, 'Form1']);
      assert.deepEqual([s.edit3, s.edit4], [{value: '', shown: false}, {value: '', shown: true}]);
      const places = await page.evaluate(() => ['Form1', 'Form2'].map(name => {
        const window = document.getElementById(name);
        window.hidden = false;
        const client = window.querySelector('.client');
        const place = [window.offsetLeft, window.offsetTop, window.offsetWidth, window.offsetHeight,
                       client.clientWidth, client.clientHeight];
        window.hidden = name == 'Form2';
        return place;
      }));
      // The designed outer sizes and client areas, and the places relative to each other.
      assert.deepEqual(places[0].slice(2), [...MAIN.frame.slice(2), ...clientOf(MAIN)]);
      assert.deepEqual(places[1].slice(2), [...GRAPH.frame.slice(2), ...clientOf(GRAPH)]);
      assert.deepEqual([places[1][0] - places[0][0], places[1][1] - places[0][1]],
                       [GRAPH.frame[0] - MAIN.frame[0], GRAPH.frame[1] - MAIN.frame[1]]);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('"." page: 1/8 gives 10.00 and 0, 0.5/2 gives 0.32 and -88.15, with the plot', async () => {
      const page = await openPage(browser, FILE_URL);
      await disegna(page, '1', '8');
      let s = await waitFor(page, 'the results of 1/8', s => s.edit3.shown && s.graph);
      assert.deepEqual([s.edit3.value, s.edit4.value], ['10.00', '0']);
      assert.equal(s.active, 'Form2');
      assert.equal(s.focus, RITORNA.slice(1));
      assert.equal(s.announced, 'Ampiezza 10.00, ritardo di fase 0 gradi');
      assert.equal(s.description, 'Corrente i(t) per t da 0 a 6.28: sinusoide centrata ' +
                                  "sull'asse dei tempi, 8 periodi, ampiezza 10.00, ritardo di " +
                                  'fase 0 gradi.');
      await assertPlot(page, '1', '8', 1);
      if (screenshots && name == 'chromium') {
        fs.mkdirSync(screenshots, {recursive: true});
        await (await page.$('#Form2')).screenshot({path: path.join(screenshots, 'web-graph.png')});
      }

      await ritorna(page);
      s = await look(page);
      assert.deepEqual([s.edit3, s.edit4], [{value: '10.00', shown: true}, {value: '0', shown: true}]);
      if (screenshots && name == 'chromium')
        await (await page.$('#Form1')).screenshot({path: path.join(screenshots, 'web-main.png')});

      await disegna(page, '0.5', '2');
      s = await waitFor(page, 'the results of 0.5/2', s => s.edit3.value == '0.32' && s.graph);
      assert.equal(s.edit4.value, '-88.15');
      await assertPlot(page, '0.5', '2', 1);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('"," page: the Italian decimal mark both ways', async () => {
      const page = await openPage(italian, FILE_URL);
      await disegna(page, '0,5', '2');
      const s = await waitFor(page, 'the results of 0,5/2', s => s.edit3.shown && s.graph);
      assert.deepEqual([s.edit3.value, s.edit4.value], ['0,32', '-88,15']);
      await ritorna(page);
      await disegna(page, '0.5', '2');
      const failed = await waitFor(page, 'the error box', s => s.box);
      assert.equal(failed.box.text, "'0.5' is not a valid floating point value.");
      await closeBox(page);
      await page.close();
    });

    test('the plot is crisp on scaled screens: 125, 150 and 200 %', async () => {
      for (const scale of [1.25, 1.5, 2]) {
        const page = await openPage(browser, FILE_URL, {scale});
        await disegna(page, '1', '8');
        await waitFor(page, 'the graph window', s => s.graph && s.edit3.shown);
        await assertPlot(page, '1', '8', scale);
        await page.close();
      }
    });

    test('on a small screen the windows scale down as a whole, the plot drawn for it', async () => {
      // A phone's screen: 2 device pixels to a page pixel, and less room than the design.
      const page = await openPage(browser, FILE_URL, {scale: 2, width: 600, height: 440});
      const fitted = await page.evaluate(() => {
        const desktop = document.getElementById('desktop').getBoundingClientRect();
        return {scale: Number(document.getElementById('desktop').dataset.scale),
                right: desktop.right, bottom: desktop.bottom};
      });
      assert.ok(fitted.scale < 1 && fitted.right <= 600 && fitted.bottom <= 440,
                JSON.stringify(fitted));
      await disegna(page, '1', '8');
      const s = await waitFor(page, 'the graph window', s => s.graph && s.edit3.shown);
      assert.deepEqual([s.edit3.value, s.edit4.value], ['10.00', '0']);
      await assertPlot(page, '1', '8', 2 * fitted.scale);
      await page.close();
    });

    test('every error box: caption, text, the page behind taking no input, Ctrl+C', async () => {
      const cases = [
        // L, p, text, the windows then, the results shown
        ['', '8', "'' is not a valid floating point value.", false],
        ['0.25', 'otto', "'otto' is not a valid floating point value.", false],
        ['0.25', '0', 'Floating point division by zero.', false],
        ['1e4000', '1e4000', 'Floating point overflow.', false],
        // Every sample 0: the plot's mapping divides 0 by 0 once the frame is drawn.
        ['6.4e-41', '1e21', 'Invalid floating point operation.', true],
      ];
      const page = await openPage(browser, FILE_URL);
      const keys = [undefined, 'Escape', 'Enter'];
      for (const [index, [L, p, text, plotted]] of cases.entries()) {
        await disegna(page, L, p);
        const s = await waitFor(page, 'the error box for ' + L + ', ' + p, s => s.box);
        assert.deepEqual(s.box, {caption: TITLE, text});
        assert.equal(s.focus, 'errorbox-ok');
        assert.equal(await page.$eval('#errorbox', box => box.getAttribute('role') || 'dialog'),
                     'dialog');
        // Behind the box nothing takes a click, a key or the focus.
        await page.mouse.click(...(await centre(page, EDIT1)));
        await page.keyboard.type('9');
        for (let i = 0; i < 3; ++i)
          await page.keyboard.press('Tab');
        let behind = await look(page);
        assert.equal(behind.edit1.value, L);
        // Tab stays on the box's one button.
        assert.equal(behind.focus, 'errorbox-ok');
        assert.ok(behind.box);
        if (plotted) {
          assert.deepEqual([behind.edit3.value, behind.edit4.value, behind.graph], ['0.000', '0', true]);
          behind = await closeBox(page);
          assert.equal(behind.active, 'Form2');
          await assertPlot(page, L, p, 1);
          await ritorna(page);
        } else {
          // Typing hid both results, and the failed command showed neither.
          assert.deepEqual([behind.edit3.shown, behind.edit4.shown, behind.graph],
                           [false, false, false]);
          behind = await closeBox(page, keys[index % keys.length]);
          // The focus back where it was: on Disegna, clicked last.
          assert.deepEqual([behind.active, behind.focus], ['Form1', DISEGNA.slice(1)]);
        }
      }

      // Ctrl+C copies the box as a message box's text.
      await disegna(page, '1', '0');
      await waitFor(page, 'the error box', s => s.box);
      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await closeBox(page);
      const pasted = await pasteInto(page);
      assert.equal(pasted, '---------------------------\n' + TITLE + '\n' +
                           '---------------------------\nFloating point division by zero.\n' +
                           '---------------------------\nOK   \n---------------------------\n');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('results hide on an input change; Ritorna; the graph window\'s close box', async () => {
      const page = await openPage(browser, FILE_URL);
      await disegna(page, '1', '8');
      await waitFor(page, 'the graph window', s => s.graph && s.edit3.shown);
      await ritorna(page);
      await page.click(EDIT2);
      await page.keyboard.press('End');
      await page.keyboard.type('0');
      let s = await waitFor(page, 'both results to hide', s => !s.edit3.shown && !s.edit4.shown);
      assert.deepEqual([s.edit3.value, s.edit4.value], ['10.00', '0']); // kept while hidden
      await page.keyboard.press('Backspace');
      await page.click(DISEGNA);
      await waitFor(page, 'the graph window', s => s.graph && s.edit3.shown);
      await page.click('#Form2 .titlebar .close');
      s = await waitFor(page, 'the close box to hide the graph window', s => !s.graph);
      assert.equal(s.main, true);
      await page.close();
    });

    test('the keyboard alone: Tab, Shift+Tab, arrows, Space and Enter', async () => {
      const page = await openPage(browser, FILE_URL);
      const focus = async () => (await look(page)).focus;
      await page.keyboard.type('0.5');
      await page.keyboard.press('Tab');
      await page.keyboard.type('2');
      await page.keyboard.press('Enter'); // in a box Enter presses nothing
      await page.keyboard.press('Tab');
      assert.equal(await focus(), DISEGNA.slice(1));
      assert.equal((await look(page)).graph, false);
      await page.keyboard.press('ArrowRight');
      assert.equal(await focus(), ESCI.slice(1));
      await page.keyboard.press('ArrowLeft');
      assert.equal(await focus(), DISEGNA.slice(1));
      await page.keyboard.press(' ');
      let s = await waitFor(page, 'Disegna by Space', s => s.graph && s.focus == RITORNA.slice(1));
      assert.deepEqual([s.edit3.value, s.edit4.value], ['0.32', '-88.15']);
      await page.keyboard.press('Enter'); // Ritorna
      s = await waitFor(page, 'Ritorna by Enter', s => !s.graph && s.active == 'Form1');
      assert.equal(s.focus, DISEGNA.slice(1));
      // The tab order, hidden boxes left out, round and back.
      const order = [];
      for (let i = 0; i < 6; ++i) {
        await page.keyboard.press('Tab');
        order.push(await focus());
      }
      assert.deepEqual(order, ['Form1_Button2', 'Form1_Edit3', 'Form1_Edit4', 'Form1_Edit1',
                               'Form1_Edit2', 'Form1_Button1']);
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focus(), 'Form1_Edit2');
      // A box entered by the keyboard has its text selected: typing replaces it.
      await page.keyboard.type('8');
      s = await waitFor(page, 'the results to hide', s => !s.edit3.shown);
      assert.equal(s.edit2.value, '8');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      assert.equal(await focus(), ESCI.slice(1));
      await page.keyboard.press('Enter');
      await waitFor(page, 'the end', s => s.ended);
      await page.close();
    });

    test('Esci ends the program, and it starts again', async () => {
      const page = await openPage(browser, FILE_URL);
      await disegna(page, '1', '8');
      await waitFor(page, 'the graph window', s => s.graph);
      await ritorna(page);
      await page.click(ESCI);
      let s = await waitFor(page, 'the end', s => s.ended);
      assert.deepEqual([s.main, s.graph, s.focus], [false, false, 'restart']);
      assert.match(await page.$eval('#ended', e => e.textContent), /Il programma è terminato/);
      await Promise.all([page.waitForNavigation(), page.click('#restart')]);
      await waitReady(page);
      s = await look(page);
      assert.deepEqual([s.main, s.focus, s.edit1.value], [true, EDIT1.slice(1), '']);
      // The main window's close box ends it too.
      await page.click('#Form1 .titlebar .close');
      await waitFor(page, 'the end', s => s.ended);
      await page.close();
    });

    test('screen readers: names, the plot as an image with its description, announcements', async () => {
      const page = await openPage(browser, FILE_URL);
      await disegna(page, '1', '8');
      await waitFor(page, 'the graph window', s => s.graph && s.edit3.shown);
      // Chromium calls an image "image", Firefox "img".
      const named = async (role, name) => {
        for (const r of role == 'img' ? ['img', 'image'] : [role])
          if (await page.$(`::-p-aria([name="${name}"][role="${r}"])`))
            return true;
        return false;
      };
      for (const [role, name] of [['textbox', 'L='], ['textbox', 'p='], ['textbox', 'Ampiezza A='],
                                  ['textbox', 'Ritardo di fase Phi°='], ['button', 'Disegna'],
                                  ['button', 'Esci'], ['button', 'Ritorna'],
                                  ['img', 'Grafico della corrente']])
        assert.ok(await named(role, name), `no ${role} named "${name}"`);
      const image = await page.$eval('.plot', plot => ({
        role: plot.getAttribute('role'),
        description: document.getElementById(plot.getAttribute('aria-describedby')).textContent,
      }));
      assert.deepEqual(image, {role: 'img', description: (await look(page)).description});
      assert.match(image.description, /^Corrente i\(t\) per t da 0 a 6\.28: sinusoide/);
      assert.deepEqual(await page.$eval('#announcer', e => [e.getAttribute('role'),
                                                            e.getAttribute('aria-live'),
                                                            e.textContent.trim()]),
                       ['status', 'polite', 'Ampiezza 10.00, ritardo di fase 0 gradi']);
      // The box is read with its caption and text when it shows.
      await ritorna(page);
      await disegna(page, '', '8');
      await waitFor(page, 'the error box', s => s.box);
      assert.deepEqual(await page.$eval('#errorbox', box => [
        document.getElementById(box.getAttribute('aria-labelledby')).textContent,
        document.getElementById(box.getAttribute('aria-describedby')).textContent]),
                       [TITLE, "'' is not a valid floating point value."]);
      await closeBox(page);
      await page.close();
    });

    test('the site: from a local server, installable, and offline once seen', async () => {
      const page = await openPage(browser, server.url);
      assert.equal(new URL(page.url()).pathname, '/risonanza.html');
      assert.equal((await look(page)).title, TITLE);
      const manifest = await page.evaluate(async () => {
        const response = await fetch(document.querySelector('link[rel=manifest]').href);
        return response.json();
      });
      assert.equal(manifest.start_url, 'risonanza.html');
      assert.equal(manifest.display, 'standalone');
      for (const icon of manifest.icons)
        assert.equal((await fetch(server.url + icon.src)).status, 200, icon.src);
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.ready;
        return registration.active && registration.active.state == 'activated';
      }, {timeout: PATIENCE});
      // The server gone, the page still starts, and computes.
      server.close();
      server.closeAllConnections();
      await page.reload();
      await waitReady(page);
      await disegna(page, '1', '8');
      const s = await waitFor(page, 'the results offline', s => s.edit3.shown && s.graph);
      assert.deepEqual([s.edit3.value, s.edit4.value], ['10.00', '0']);
      await page.close();
    });
  });
}

async function centre(page, selector) {
  return page.$eval(selector, e => {
    const box = e.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  });
}

// What the clipboard holds, pasted into a scratch box of the test's own, as a user would.
async function pasteInto(page) {
  await page.evaluate(() => {
    const area = document.createElement('textarea');
    area.id = 'paste-here';
    document.body.append(area);
    area.focus();
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  return page.$eval('#paste-here', area => area.value);
}
