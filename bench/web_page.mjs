// The web page's speed in headless Chromium, opened from disk: the time from the start of the
// page's load to its main window ready for input (the focus in L), and one whole Disegna as the
// button runs it (read L and p, solve and sample, show the results, bring the graph window
// forward, draw the plot and put its pixels on the canvas; the browser's painting after it is not
// counted). Prints one line of JSON.
//
// Usage: node bench/web_page.mjs build-web/risonanza.html [RUNS]   (RUNS defaults to 20)
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {launch} from '../tests/web/browser.mjs';

const [file, runsText] = process.argv.slice(2);
const runs = Number(runsText || 20);
const url = pathToFileURL(path.resolve(file)).href;
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch('chromium', 'en-US');
const ready = [];
const disegna = [];
for (let run = 0; run <= runs; ++run) {
  // A fresh context each time: nothing of an earlier load is kept for this one.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('risonanza-ready').length == 1);
  const measured = await page.evaluate(() => {
    const readyAt = performance.getEntriesByName('risonanza-ready')[0].startTime;
    const edit = id => document.getElementById(id);
    edit('Form1_Edit1').value = '1';
    edit('Form1_Edit2').value = '8';
    const button = edit('Form1_Button1');
    button.click(); // the graph window shown once before the clock starts
    // The clock's grain is coarse in a page: many Disegna a round, the fastest of five rounds.
    let fastest = Infinity;
    for (let round = 0; round < 5; ++round) {
      const start = performance.now();
      for (let i = 0; i < 200; ++i)
        button.click();
      fastest = Math.min(fastest, (performance.now() - start) / 200);
    }
    return {readyAt, disegna: fastest};
  });
  if (run > 0) { // the first load fills the caches of the machine, not of the page
    ready.push(measured.readyAt);
    disegna.push(measured.disegna);
  }
  await context.close();
}
await browser.close();
console.log(JSON.stringify({runs, readyMs: median(ready), disegnaMs: median(disegna)}));
