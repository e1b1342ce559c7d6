// The browsers the page is tried in, Debian's own, driven through puppeteer-core; a static server
// for the site; and the page as a user meets it: its windows, boxes and error box by the ids the
// page gives the layout's controls, and its pixels read from the browser's screenshots.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

// Every wait is for a state, for up to a minute: the machine's cores may be busy.
export const PATIENCE = 60000;

export const BROWSERS = {
  chromium: {
    browser: 'chrome',
    executablePath: '/usr/bin/chromium',
    // No sandbox for root; sRGB so that the screenshots hold the canvas's own colours.
    args: lang => ['--no-sandbox', '--force-color-profile=srgb', '--lang=' + lang,
                   '--accept-lang=' + lang, '--disable-gpu'],
  },
  firefox: {
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    args: () => [],
    prefs: lang => ({
      'intl.accept_languages': lang,
      'intl.locale.requested': lang,
      // The screenshots hold the canvas's own colours.
      'gfx.color_management.mode': 0,
      // The clipboard reached without a paste prompt, as a user's Ctrl+V does.
      'dom.events.testing.asyncClipboard': true,
    }),
  },
};

export async function launch(name, lang) {
  const settings = BROWSERS[name];
  return puppeteer.launch({
    browser: settings.browser,
    executablePath: settings.executablePath,
    headless: true,
    args: settings.args(lang),
    extraPrefsFirefox: settings.prefs ? settings.prefs(lang) : undefined,
    protocolTimeout: PATIENCE * 2,
    env: {...process.env, LANG: lang.replace('-', '_') + '.UTF-8', LANGUAGE: lang.split('-')[0]},
  });
}

// The designed windows, as resources/design.py gives them to the page.
export function readLayout(buildFolder) {
  const byName = JSON.parse(fs.readFileSync(path.join(buildFolder, 'web/page/windows.json'), 'utf8'));
  for (const form of Object.values(byName))
    form.byName = Object.fromEntries(form.controls.map(control => [control.name, control]));
  return byName;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves `folder` on 127.0.0.1 at a free port.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/'))
      name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    response.end(fs.readFileSync(file));
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  server.url = 'http://127.0.0.1:' + server.address().port + '/';
  return server;
}

// --- PNG, as the browsers' screenshots come -----------------------------------------------------

export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, type = 0, depth = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind == 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (depth != 8 || (type != 2 && type != 6) || body[12] != 0)
        throw new Error('unexpected PNG: depth ' + depth + ', colour type ' + type);
    } else if (kind == 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const channels = type == 6 ? 4 : 3;
  const stride = width * channels;
  const pixels = new Uint32Array(width * height); // 0xRRGGBB
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upperLeft = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter == 1)
        predictor = left;
      else if (filter == 2)
        predictor = up;
      else if (filter == 3)
        predictor = (left + up) >> 1;
      else if (filter == 4) {
        const p = left + up - upperLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upperLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft;
      }
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const i = x * channels;
      pixels[y * width + x] = (line[i] << 16) | (line[i + 1] << 8) | line[i + 2];
    }
    previous = line;
  }
  return {width, height, pixels};
}

// A PAM image with alpha, as plot_render writes it: {width, height, pixels: 0xAARRGGBB}.
export function readPam(file) {
  const buffer = fs.readFileSync(file);
  const end = buffer.indexOf('ENDHDR\n') + 7;
  const header = buffer.toString('ascii', 0, end);
  const width = Number(/WIDTH (\d+)/.exec(header)[1]);
  const height = Number(/HEIGHT (\d+)/.exec(header)[1]);
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    const [r, g, b, a] = buffer.subarray(end + 4 * i, end + 4 * i + 4);
    pixels[i] = ((a << 24) | (r << 16) | (g << 8) | b) >>> 0;
  }
  return {width, height, pixels};
}
