// The browser cockpit as a user flies it: panelsim serve on a free port, Debian's Chromium
// headless, the page clicked where the gauges are drawn and looked at on screenshots.
//
//   PANELSIM   the panelsim binary (default: ../../build/panelsim)
//   CHROMIUM   the browser (default: the first of chromium, chromium-browser on PATH)
//   PANEL      a panel configuration for panelsim serve (default: its own, examples/panel.cfg)
//
// Every wait is for a condition, with a generous limit: the cockpit runs in real time on
// whatever else the machine is doing.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const panelsim = process.env.PANELSIM || path.join(here, '..', '..', 'build', 'panelsim');
const limit = 60_000;

// The windows each panel toggle of the main panel opens.
const toggles = {
  toggle_pan_start: [10090, 10100],
  toggle_pan_clock: [10130],
  toggle_pan_gps: [10180],
  toggle_pan_ap: [10050],
  toggle_pan_hyd: [10060, 10070],
  toggle_pan_elec: [10080],
  toggle_pan_up2: [10110],
  toggle_pan_up3: [10120],
  toggle_pan_pressu: [10160],
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it returns something truthy; fails with `what` after the limit.
async function until(what, check, timeout = limit) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
    await sleep(100);
  }
}

let server;
let base;
let browser;
let page;
const pageErrors = [];

before(async () => {
  assert.ok(existsSync(panelsim), `no panelsim at ${panelsim}`);
  const args = ['serve', '--port', '0'];
  if (process.env.PANEL) args.push('--panel', process.env.PANEL);
  server = spawn(panelsim, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`panelsim serve printed no address: ${text}`)), limit);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /open (http:\/\/\S+)/.exec(text);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    server.on('exit', (code) => reject(new Error(`panelsim serve ended (${code}): ${text}`)));
  });
  const chromeArgs = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium will not start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) chromeArgs.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args: chromeArgs, protocolTimeout: 2 * limit,
  });
  page = await browser.newPage();
  page.setDefaultTimeout(limit);
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  await page.setViewport({ width: 1600, height: 1100 });
  await page.goto(base, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__cockpit && window.__cockpit.ready);
});

after(async () => {
  if (browser) await browser.close();
  if (server && server.exitCode === null) {
    const ended = new Promise((resolve) => server.on('exit', resolve));
    server.kill('SIGTERM');
    await ended;
  }
});

// --- The page -------------------------------------------------------------------------------

const cockpit = (what) => page.evaluate((w) => {
  const c = window.__cockpit;
  return w === 'open' ? c.open : c.event ? c.event[w] : undefined;
}, what);

async function layoutOf(gauge) {
  return page.evaluate((name) => {
    for (const w of window.__cockpit.layout.windows) {
      for (const p of w.placements) {
        if (p.gauge === name) return { window: w.ident, width: w.width, height: w.height, placement: p };
      }
    }
    return null;
  }, gauge);
}

// The page position of a window pixel, where the window is drawn now.
async function pagePoint(ident, x, y) {
  const face = await page.$(`.window[data-ident="${ident}"] .face`);
  const box = await face.boundingBox();
  const info = await page.evaluate((id) => window.__cockpit.layout.windows.find((w) => w.ident === id), ident);
  return { x: box.x + ((x + 0.5) * box.width) / info.width, y: box.y + ((y + 0.5) * box.height) / info.height };
}

// The middle of a gauge's box, on the page, where nothing else lies over it.
async function boxCentre(found, boxIndex) {
  const [x, y, w, h] = found.placement.boxes[boxIndex];
  const at = await pagePoint(found.window, x + Math.floor(w / 2), y + Math.floor(h / 2));
  const top = await page.evaluate((px, py) => {
    const el = document.elementFromPoint(px, py);
    return el && el.classList.contains('face') ? el.closest('.window').dataset.ident : String(el && el.outerHTML.slice(0, 80));
  }, at.x, at.y);
  assert.equal(top, String(found.window), `${found.placement.gauge}'s window lies on top where it is clicked`);
  return at;
}

async function windowShown(ident) {
  return page.evaluate((id) => {
    const el = document.querySelector(`.window[data-ident="${id}"]`);
    return Boolean(el && !el.hidden && el.getBoundingClientRect().width > 0);
  }, ident);
}

// The pixels of a rectangle of the page as a screenshot shows them: RGBA, row by row.
async function screenPixels(rect) {
  const clip = { x: Math.round(rect.x), y: Math.round(rect.y), width: Math.round(rect.width), height: Math.round(rect.height) };
  const png = await page.screenshot({ clip, encoding: 'base64' });
  const data = await page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data);
  }, png);
  return { width: clip.width, height: clip.height, data };
}

function differingPixels(a, b) {
  assert.equal(a.data.length, b.data.length);
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 48) count += 1;
  }
  return count;
}

async function gaugeRect(found, region) {
  const face = await page.$(`.window[data-ident="${found.window}"] .face`);
  const box = await face.boundingBox();
  const sx = box.width / found.width;
  const sy = box.height / found.height;
  const r = region || { x: 0, y: 0, width: found.placement.width, height: found.placement.height };
  return { x: box.x + (found.placement.x + r.x) * sx, y: box.y + (found.placement.y + r.y) * sy, width: r.width * sx, height: r.height * sy };
}

// A picture newer than `version` has arrived for the placement.
async function pictureAfter(placement, version) {
  return until(`a new picture of placement ${placement}`, () =>
    page.evaluate((p, v) => window.__cockpit.shown(p) > v ? window.__cockpit.shown(p) : 0, placement, version));
}

const shownVersion = (placement) => page.evaluate((p) => window.__cockpit.shown(p), placement);

// What the server says, asked directly: for waiting until the cockpit has come to a state.
async function serverState(filter) {
  const response = await fetch(`${base}state.json?filter=${encodeURIComponent(filter)}`);
  return response.json();
}

// --- The inspector --------------------------------------------------------------------------

async function inspect(filter) {
  const pressed = await page.$eval('#inspect', (b) => b.getAttribute('aria-pressed'));
  if (pressed !== 'true') await page.click('#inspect');
  await page.$eval('#filter', (input) => { input.value = ''; });
  await page.type('#filter', filter);
}

async function field(name) {
  return page.evaluate((n) => {
    const cell = document.querySelector(`#fields tr[data-name="${n}"] td.value`);
    return cell ? { value: Number(cell.textContent), frame: Number(document.getElementById('inspector').dataset.frame) } : null;
  }, name);
}

async function fieldBecomes(name, wanted) {
  return until(`${name} to be ${wanted}`, async () => {
    const f = await field(name);
    return f && f.value === wanted ? f : null;
  });
}

// --- The tests ------------------------------------------------------------------------------

let master;  // where the master selector is

test('the page shows the main panel and the load panel the cockpit opens at start', async () => {
  const open = await cockpit('open');
  assert.ok(open.includes(0), 'the main window is open');
  assert.ok(await windowShown(0));
  for (const ident of open) assert.ok(await windowShown(ident), `window ${ident} is shown`);
  assert.deepEqual(pageErrors, []);
});

async function closeWithItsButton(ident) {
  const close = await page.$(`.window[data-ident="${ident}"] .close`);
  await close.click();
  await until(`the cockpit to close window ${ident}`, async () => !(await cockpit('open')).includes(ident));
  await until(`the page to hide window ${ident}`, async () => !(await windowShown(ident)));
}

test('cold and dark: a fresh cockpit; a close button and a panel toggle close and open a window', async () => {
  const session = await cockpit('session');
  await page.click('#cold');
  await until('the fresh session', () => page.evaluate((s) => window.__cockpit.event.session > s, session));
  // The start-up configuration closes the windows it opened, a few frames after the choice.
  const over = await until('the start-up configuration to be over', async () => {
    const state = await serverState('startup_sequence_step');
    return state.fields[0][2] === 11 ? state.frame : 0;
  });
  await until('the page to hear of it', async () =>
    (await cockpit('session')) > session && (await cockpit('frame')) >= over);
  await until('the load panel to close', async () => !(await cockpit('open')).includes(10520));
  await until('the page to show the fresh cockpit', () => page.evaluate(() => window.__cockpit.ready));

  master = await layoutOf('elec_mas_sw_vx');
  assert.ok(master, 'the panel places elec_mas_sw_vx');
  if (master.window !== 0) {
    if ((await cockpit('open')).includes(master.window)) await closeWithItsButton(master.window);
    const toggle = Object.keys(toggles).find((name) => toggles[name].includes(master.window));
    assert.ok(toggle, `a toggle opens window ${master.window}`);
    const found = await layoutOf(toggle);
    assert.equal(found.window, 0, `${toggle} is on the main panel`);
    assert.equal(await windowShown(master.window), false);
    const at = await boxCentre(found, 0);
    await page.mouse.click(at.x, at.y);
    await until(`window ${master.window} to open`, async () => (await cockpit('open')).includes(master.window));
    await until(`window ${master.window} to show`, () => windowShown(master.window));
    await until('its pictures', () => shownVersion(master.placement.index));
  }
  const pixels = await screenPixels(await gaugeRect(master));
  const lit = pixels.data.filter((v, i) => i % 4 !== 3 && v > 40).length;
  assert.ok(lit > 100, 'the master selector is drawn, not black');
});

// The master selector's boxes in list order: PRISE PARC (1), COUPE (0), RESEAU BORD (2).
const masterBox = { 1: 0, 0: 1, 2: 2 };

async function moveMaster(to) {
  const version = await shownVersion(master.placement.index);
  const at = await boxCentre(master, masterBox[to]);
  const clickedAt = Date.now();
  await page.mouse.click(at.x, at.y);
  await fieldBecomes('elec_master_selector', to);
  await pictureAfter(master.placement.index, version);
  return clickedAt;
}

test('the master selector clicked where it is drawn moves its lever on the screen and in the state', async () => {
  assert.ok(master);
  await inspect('elec_master_selector');
  const before = await until('the inspector row', () => field('elec_master_selector'));
  const to = before.value === 2 ? 0 : 2;
  const rect = await gaugeRect(master);
  const seen = await screenPixels(rect);
  await moveMaster(to);
  const now = await screenPixels(rect);
  assert.ok(differingPixels(seen, now) > 40, 'the lever moved on the screenshot');
  // Back again: the picture is as it was.
  await moveMaster(before.value);
  assert.ok(differingPixels(seen, await screenPixels(rect)) < 10, 'the lever is back where it was');
});

test("a click's sound reaches the page and plays through Web Audio", async () => {
  await page.evaluate(() => window.__cockpitAudio.ready());
  const loaded = await page.evaluate(() => window.__cockpitAudio.loaded);
  assert.ok(loaded.includes('CLICK'), `the recordings loaded: ${loaded}`);
  const f = await field('elec_master_selector');
  const to = f.value === 2 ? 1 : 2;
  const clickedAt = await moveMaster(to);
  const entry = await until('CLICK to start on the page', () =>
    page.evaluate((t) => window.__cockpitAudio.log.find((e) => e.name === 'CLICK' && e.at >= t), clickedAt));
  assert.equal(entry.started, true, JSON.stringify(entry));
  assert.equal(entry.looping, false);
  assert.equal(entry.volume, -2000, 'CLICK plays at its own volume');
  assert.equal(await page.evaluate(() => window.__cockpitAudio.state), 'running');
  console.log(`# CLICK started on the page ${entry.at - entry.time} ms after its tick began in the cockpit`);
});

test('the recorder test push, held, repeats while held and springs back when let go', async () => {
  const recorder = await layoutOf('elec_recorder_vx');
  assert.ok(recorder);
  assert.equal(recorder.window, master.window, 'on the master selector\'s window, which is open');
  const counter = 'elec_recorder_vx.recorder_test_counter';
  // PP.11 from the batteries lights the lamp: the master selector on board ("RESEAU BORD").
  await inspect('');
  if ((await field('elec_master_selector')).value !== 2) await moveMaster(2);
  await fieldBecomes('bus_pp11_powered', 1);
  await inspect('recorder_test_counter');
  await fieldBecomes(counter, 0);
  const lampRect = await gaugeRect(recorder, { x: 40, y: 15, width: 60, height: 36 });
  const dark = await screenPixels(lampRect);

  const version = await shownVersion(recorder.placement.index);
  const at = await boxCentre(recorder, 0);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  try {
    const pressed = await until('the push to act', async () => {
      const f = await field(counter);
      return f && f.value > 0 ? f : null;
    });
    // Unrepeated, a press holds 12 frames; held, it holds as long as the button is down.
    const held = await until('30 frames of holding', async () => {
      const f = await field(counter);
      return f && f.frame >= pressed.frame + 30 ? f : null;
    });
    assert.ok(held.value > 0, `the push is still held after 30 frames (${held.value})`);
    await pictureAfter(recorder.placement.index, version);
    const lit = await screenPixels(lampRect);
    assert.ok(differingPixels(dark, lit) > 20, 'the test lamp is lit while the push is held');
  } finally {
    await page.mouse.up();
  }
  await fieldBecomes(counter, 0);
  await until('the lamp to go out on the screen', async () => differingPixels(dark, await screenPixels(lampRect)) < 5);
});

test("a window's close button closes it in the cockpit", async () => {
  assert.notEqual(master.window, 0);
  await closeWithItsButton(master.window);
  assert.deepEqual(pageErrors, []);
});
