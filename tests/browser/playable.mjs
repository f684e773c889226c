// Plays the playable ad as ad networks run it, in the system's headless chromium on a phone.
//
//   node playable.mjs --page runway-duel-playable.html --out DIR
//     the file fits in 2 MB; in a stub MRAID container nothing of the game runs before the
//     container is ready and the ad can be seen, no sound before the first tap, the game follows
//     what the container says of sight (still and silent out of it) and size, the match's result
//     brings the end card with its hero picture, and its button leaves through mraid.open with
//     the configured address; the same file with no container (and an end after two seconds)
//     starts at once and opens the address itself, and in a browser that cannot unpack it, still
//     shows the card. Saves endcard.png and prints how long the first frame took after the
//     container's ready.
//
// Exit 0 passed, 1 failed, 77 skipped (no chromium that starts here; the reason is printed).
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PHONE, openBrowser } from './chromium.mjs';

const MAX_BYTES = 2_000_000;
const args = {};
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
const page = resolve(args.page);
const out = resolve(args.out || 'playable-out');
mkdirSync(out, { recursive: true });

const started = Date.now();
const mark = (what) => console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
function check(condition, message) {
  if (!condition) {
    console.error(`FAIL: ${message}`);
    process.exit(1);
  }
}

const bytes = statSync(page).size;
console.log(`${page}: ${bytes} bytes`);
check(bytes <= MAX_BYTES, `the playable is ${bytes} bytes, past ${MAX_BYTES}`);
const html = readFileSync(page, 'utf8');
const configText = /<script id="playable-config" type="application\/json">(.*?)<\/script>/s.exec(html)?.[1];
check(configText, 'the page holds no playable-config');
const config = JSON.parse(configText);

// The container as a network's would be: loading, out of sight, until the test says otherwise.
// window.open is recorded rather than followed, in both pages.
const stubs = ({ withContainer, withoutGzip }) => {
  if (withoutGzip) delete window.DecompressionStream;
  window.opened = [];
  window.open = (...a) => { window.opened.push(a); return null; };
  if (!withContainer) return;
  const listeners = {};
  const mraid = { state: 'loading', viewable: false, opened: [] };
  window.mraid = {
    getVersion: () => '3.0',
    getState: () => mraid.state,
    isViewable: () => mraid.viewable,
    addEventListener: (name, f) => (listeners[name] = listeners[name] || []).push(f),
    removeEventListener: (name, f) => { listeners[name] = (listeners[name] || []).filter((g) => g !== f); },
    open: (url) => mraid.opened.push(url),
  };
  window.container = {
    opened: mraid.opened,
    fire(name, ...values) {
      if (name === 'ready') mraid.state = 'default';
      if (name === 'viewableChange') mraid.viewable = values[0];
      for (const f of (listeners[name] || []).slice()) f(...values);
    },
  };
};

async function load(context, file, query, withContainer, withoutGzip = false) {
  const tab = await context.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(e.message));
  // Routine lines go out as log, info or debug; a warning or an error is a fault here. Chromium's
  // own notes on its software GL ("[.WebGL-...] GPU stall due to ReadPixels") are not the page's.
  tab.on('console', (m) => {
    if ((m.type() === 'warning' || m.type() === 'error') && !m.text().startsWith('[.WebGL-')) errors.push(`console ${m.type()}: ${m.text()}`);
  });
  await tab.addInitScript(stubs, { withContainer, withoutGzip });
  await tab.goto(`${pathToFileURL(file).href}${query}`);
  return { tab, errors };
}
const state = (tab) => tab.evaluate(() => ({
  state: window.runwayPlayable.state, events: window.runwayPlayable.events.slice(),
  gameStarted: !!window.runway, splash: !!document.getElementById('splash'),
}));
const frames = (tab, n) => tab.evaluate((n) => new Promise((done) => {
  const next = () => (n-- > 0 ? requestAnimationFrame(next) : done());
  next();
}), n);
// A finger on the button: it beats, which a pointer's wait for it to stand still would not get past.
const tapInstall = async (tab) => {
  const box = await tab.evaluate(() => document.getElementById('install').getBoundingClientRect().toJSON());
  await tab.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
};
// The game's audio context: none before the first tap, then running or suspended.
const sound = (tab) => tab.evaluate(() => {
  const audio = window.runwayPlayable.game.runwayAudio;
  return audio && audio.context ? audio.context.state : 'none';
});
const soundIs = (tab, wanted) => waitFor(tab, `sound ${wanted}`, (w) => {
  const audio = window.runwayPlayable.game.runwayAudio;
  return (audio && audio.context ? audio.context.state : 'none') === w;
}, wanted);
const gameTime = (tab) => tab.evaluate(() => window.runway.probe().time);
const waitFor = (tab, what, test, arg, seconds = 20) =>
  tab.waitForFunction(test, arg, { timeout: seconds * 1000, polling: 50 }).catch(() => check(false, `no ${what} within ${seconds} s`));

async function inAContainer(context) {
  const { tab, errors } = await load(context, page, '', true);
  await waitFor(tab, 'unpacked payload', () => window.runwayPlayable.state === 'waiting');
  await frames(tab, 3);
  let s = await state(tab);
  check(!s.gameStarted && s.events.length === 0 && s.splash, `the game ran before the container was ready: ${JSON.stringify(s)}`);

  mark('unpacked, waiting for the container');
  await tab.evaluate(() => window.container.fire('ready'));
  await frames(tab, 3);
  s = await state(tab);
  check(!s.gameStarted && s.state === 'waiting', `the game ran while out of sight: ${JSON.stringify(s)}`);

  const readyAt = await tab.evaluate(() => { window.container.fire('viewableChange', true); return performance.now(); });
  await waitFor(tab, 'first frame', () => !document.getElementById('splash'));
  const firstFrameMs = await tab.evaluate((t) => performance.now() - t, readyAt);
  console.log(`first frame ${firstFrameMs.toFixed(0)} ms after the container's ready and viewable`);
  check((await state(tab)).events[0] === 'start', 'no start reported');
  await waitFor(tab, 'the game module', () => !!window.runwayPlayable.game);
  check(await sound(tab) === 'none', 'sound before the first tap');
  // On the loading screen, where a tap changes nothing.
  const box = await tab.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  await tab.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await soundIs(tab, 'running');

  await tab.evaluate(() => window.container.fire('sizeChange', 360, 640));
  await waitFor(tab, 'canvas of the container\'s size', () => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return box.width === 360 && box.height === 640;
  });
  await tab.evaluate(() => window.container.fire('sizeChange', 390, 844));

  await waitFor(tab, 'game time', () => window.runway.probe && window.runway.probe().time > 0);
  await tab.evaluate(() => window.container.fire('viewableChange', false));
  await frames(tab, 2);
  const hiddenAt = await gameTime(tab);
  await frames(tab, 5);
  check(await gameTime(tab) === hiddenAt, 'the game went on while the ad was out of sight');
  await soundIs(tab, 'suspended');
  await tab.evaluate(() => window.container.fire('viewableChange', true));
  await waitFor(tab, 'game time after coming back in sight', (t) => window.runway.probe().time > t, hiddenAt);
  await soundIs(tab, 'running');

  mark('followed sight and size');
  // The game's word that the match is decided, as it sends it: the card follows a few seconds on.
  await tab.evaluate(() => window.runway.onEvent({ event: 'Level Win', params: { 'Level Win': 'level:1,count:1' }, time: 60 }));
  await waitFor(tab, 'end card', () => document.getElementById('endcard').classList.contains('shown'));
  mark('end card');
  const picture = await tab.evaluate(() => document.querySelector('#endcard .picture')?.naturalWidth || 0);
  check(picture > 0, 'the end card shows no hero picture');
  await soundIs(tab, 'suspended');
  await tab.screenshot({ path: join(out, 'endcard.png'), scale: 'css' });

  await tapInstall(tab);
  const opened = await tab.evaluate(() => ({ mraid: window.container.opened, window: window.opened }));
  check(JSON.stringify(opened.mraid) === JSON.stringify([config.storeUrl]) && opened.window.length === 0,
        `the install button opened ${JSON.stringify(opened)}, not ${config.storeUrl} through mraid.open`);
  s = await state(tab);
  check(JSON.stringify(s.events) === JSON.stringify(['start', 'firstTap', 'end', 'click']), `events reported: ${s.events}`);
  check(errors.length === 0, `page errors and warnings: ${errors.join('; ')}`);
  await tab.close();
}

// The same file with its end two seconds in: no match is needed to reach the card. A browser that
// cannot unpack the game gets the card at once.
async function withoutAContainer(context, withoutGzip) {
  const copy = join(out, 'no-container.html');
  writeFileSync(copy, html.replace(configText, JSON.stringify({ ...config, endSeconds: 2 })));
  const { tab, errors } = await load(context, copy, '', false, withoutGzip);
  mark(`loaded with no container${withoutGzip ? ' in a browser without gzip streams' : ''}`);
  await waitFor(tab, 'end card', () => document.getElementById('endcard').classList.contains('shown'));
  await tapInstall(tab);
  const opened = await tab.evaluate(() => window.opened);
  check(JSON.stringify(opened) === JSON.stringify([[config.storeUrl, '_blank']]),
        `with no container the install button opened ${JSON.stringify(opened)}`);
  const events = (await state(tab)).events;
  check(JSON.stringify(events) === JSON.stringify(withoutGzip ? ['end', 'click'] : ['start', 'end', 'click']), `events reported: ${events}`);
  // Only the page's word on why it could not start the game.
  const unexpected = errors.filter((e) => !(withoutGzip && e.includes('the playable cannot unpack the game')));
  check(unexpected.length === 0, `page errors and warnings: ${unexpected.join('; ')}`);
  await tab.close();
}

const browser = await openBrowser(PHONE);
try {
  await inAContainer(browser.context);
  await withoutAContainer(browser.context, false);
  await withoutAContainer(browser.context, true);
  console.log('PASS');
} finally {
  await browser.close();
}
