// Plays the single-file web build in the system's headless chromium, as a person would.
//
//   node play.mjs match  --page runway-duel.html --out DIR
//     the loading bar, the main screen, a tap on Start, a match won by tapping the right
//     choices, the judges and the win; the drawn canvas (not blank, the HUD's choice pictures
//     differ), the page's events and the decoded music are checked.
//   node play.mjs same-run --page runway-duel.html --desktop runway-duel --content DIR --out DIR
//     the same seed and bot give the same events in the browser as headless on the desktop, all
//     the way through the win path; a reload then finds the won level and diamonds kept, and a
//     damaged stored value is set aside as on the desktop, and a victory cut short between its
//     keys is finished from its journal at the next start.
//   node play.mjs phone --page runway-duel.html --out DIR
//     as a phone holds it (390x844 CSS pixels, pixel ratio 3, touch): the canvas covers the
//     whole screen at a render scale of 1 to 2, no sound before the first tap, the mute kept over
//     a reload, the game clock within 5% of real time over 5 s of a match; then turned to
//     landscape, the stage centred on its own sky; a broken ad profile in the address is refused
//     on the page. Saves portrait.png and landscape.png.
//   node play.mjs bench --page runway-duel.html --bare bare-webgl2.html --out DIR
//     frame times of a bot's match on that phone and of a bare WebGL2 page (one full-screen
//     textured quad at the render scale the game settled on), over --seconds S (default 20) of
//     the match; prints both, the quality tier, the GPU process's CPU time a frame (where a
//     software GL draws, and steadier than frame times on a loaded machine) and the first paint,
//     and writes bench.json.
//
// Exit 0 passed, 1 failed, 77 skipped (no chromium that starts here; the reason is printed).
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PHONE, openBrowser } from './chromium.mjs';

const started = Date.now();
const mark = (what) => console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
const [mode, ...rest] = process.argv.slice(2);
const args = {};
for (let i = 0; i < rest.length; i += 2) args[rest[i].replace(/^--/, '')] = rest[i + 1];
const out = resolve(args.out || 'browser-out');
mkdirSync(out, { recursive: true });

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}
function check(condition, message) { if (!condition) fail(message); }

async function openGame(context, query) {
  const page = context.pages()[0] || await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  const url = `${pathToFileURL(resolve(args.page)).href}${query}`;
  await page.goto(url);
  return { page, log, url };
}

const probe = (page, control = '') => page.evaluate((c) => (window.runway && window.Module && window.Module.calledRun
  ? window.runway.probe(c) : null), control);

async function waitFor(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const p = await probe(page);
    if (p && test(p)) return p;
    if (p && p.exitCode !== null) fail(`the game ended (exit ${p.exitCode}) while waiting for ${what}`);
    if (Date.now() > end) fail(`no ${what} within ${seconds} s (last: ${JSON.stringify(p && p.shown)})`);
    await page.waitForTimeout(40);
  }
}

const shows = (name) => (p) => p.shown.includes(name);

// The canvas as drawn: how many colours it holds, and a small signature of each region asked
// for (centres in CSS pixels, a square of `size` CSS pixels).
// The drawing buffer is not kept after a frame is shown, so the read happens in a frame callback
// that runs after the game's own.
const canvasLook = (page, centres = [], size = 0) => page.evaluate(({ centres, size }) => new Promise((done) => requestAnimationFrame(() => {
  const canvas = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = canvas.width; copy.height = canvas.height;
  const g = copy.getContext('2d');
  g.drawImage(canvas, 0, 0);
  const pixels = g.getImageData(0, 0, copy.width, copy.height).data;
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 4 * 7) colours.add((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3);
  const scale = canvas.width / canvas.getBoundingClientRect().width;
  const regions = centres.map(([x, y]) => {
    const side = Math.round(size * scale), left = Math.round(x * scale - side / 2), top = Math.round(y * scale - side / 2);
    const data = g.getImageData(left, top, side, side).data;
    const cells = []; // 6 x 6 mean colours
    for (let cy = 0; cy < 6; ++cy) for (let cx = 0; cx < 6; ++cx) {
      let r = 0, gr = 0, b = 0, n = 0;
      for (let py = Math.floor(cy * side / 6); py < Math.floor((cy + 1) * side / 6); ++py)
        for (let px = Math.floor(cx * side / 6); px < Math.floor((cx + 1) * side / 6); ++px) {
          const i = 4 * (py * side + px); r += data[i]; gr += data[i + 1]; b += data[i + 2]; ++n;
        }
      cells.push(r / n, gr / n, b / n);
    }
    return cells;
  });
  done({ colours: colours.size, regions });
})), { centres, size });

const distance = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;

async function shot(page, name, minColours = 20) {
  await page.screenshot({ path: join(out, `${name}.png`) });
  const look = await canvasLook(page);
  check(look.colours >= minColours, `${name}: the canvas is blank or nearly (${look.colours} colours)`);
  return look;
}

async function tapAt(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
}

async function tapControl(page, name) {
  const p = await probe(page, name);
  check(p.control, `no shown control ${name} to tap (shown: ${p.shown})`);
  await tapAt(page, p.control);
}

const storedProgress = (p) => JSON.stringify({ store: p.state.store, level: p.state.level, gem: p.state.gem });

async function playMatch() {
  const { context, close } = await openBrowser();
  try {
    // Fixed frames, several for each frame chromium draws: a whole match in a few seconds.
    const { page, log } = await openGame(context, '?frames=10');
    mark('page opened');
    await waitFor(page, 'loading screen', shows('LoadingView'), 20);
    await shot(page, '1-loading');
    mark('loading screen');
    await waitFor(page, 'main screen', (p) => shows('MainView')(p) && !shows('LoadingView')(p), 20);
    await page.waitForTimeout(300);
    await shot(page, '2-main');
    mark('main screen');

    // Fast on the runway, slow while a choice is up, so a tap lands well inside its countdown:
    // the page looks at every frame it shows, with no round trip to this process.
    await page.evaluate(() => {
      window.runwayTestAnswered = -1;
      const watch = () => {
        if (window.runwayTestAnswered === null) return;
        const p = window.runway.probe('');
        if (p.shown.includes('PunishmentSelectView') || p.shown.includes('DefeatPopup')) {
          window.runway.setFrames(4); // the match is over: a person reads its result
          window.runwayTestAnswered = null;
          return;
        }
        const choosing = p.choices.length > 0 && p.correctChoice >= 0 && p.state.indexTrigger !== window.runwayTestAnswered;
        window.runway.setFrames(choosing ? 4 : 120);
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await tapControl(page, 'ButtonStart');
    await waitFor(page, 'match HUD', shows('GamingView'), 10);
    let answered = -1, boards = 0, checkedHud = false;
    const end = Date.now() + 40000;
    for (;;) {
      const p = await probe(page);
      if (p.shown.includes('PunishmentSelectView') || p.shown.includes('DefeatPopup')) break;
      check(Date.now() < end, `the match did not end (shown: ${p.shown}, board ${p.state.indexTrigger})`);
      if (p.choices.length > 0 && p.correctChoice >= 0 && p.state.indexTrigger !== answered) {
        if (!checkedHud) {
          await shot(page, '3-hud-choices');
          mark('HUD with its choices');
          const looks = (await canvasLook(page, p.choices, 56)).regions;
          for (let i = 0; i < looks.length; ++i) for (let j = i + 1; j < looks.length; ++j)
            check(distance(looks[i], looks[j]) > 4, `the HUD's choice pictures ${i} and ${j} look the same`);
          checkedHud = true;
        }
        await tapAt(page, p.choices[p.correctChoice]);
        answered = p.state.indexTrigger;
        await page.evaluate((board) => { window.runwayTestAnswered = board; }, answered);
        ++boards;
      }
      if (p.shown.includes('ScoreCardPopup') && !existsSync(join(out, '4-judges.png'))) {
        await page.waitForTimeout(800); // the cards come in after the popup
        await shot(page, '4-judges');
      }
      await page.waitForTimeout(30);
    }
    const result = await probe(page);
    check(boards >= 3, `only ${boards} boards were answered`);
    check(result.shown.includes('PunishmentSelectView'), `a match of right picks did not end in a win (shown: ${result.shown})`);
    await page.waitForTimeout(300);
    await shot(page, '5-romance-choice');
    mark('won');

    // The music is Ogg Vorbis, decoded by the browser itself.
    const music = await page.evaluate(() => {
      const buffer = window.Module.runwayAudio && window.Module.runwayAudio.buffers['/content/sounds/bg.ogg'];
      return buffer ? buffer.duration : null;
    });
    check(music > 17 && music < 17.3, `the music did not decode (${music} s)`);
    const names = await page.evaluate(() => window.runway.events.map((e) => e.event));
    const expected = ['Level Start', 'level_play', 'Level Win'];
    check(JSON.stringify(names) === JSON.stringify(expected), `the page reported the events ${JSON.stringify(names)}`);
    writeFileSync(join(out, 'match-log.txt'), log.join('\n'));
    // The page carries its own content: a model left out of it leaves a character undrawn.
    const undrawn = log.filter((line) => line.includes('is not drawn'));
    check(undrawn.length === 0, `characters went undrawn: ${undrawn.join('; ')}`);
    console.log(`passed: ${boards} boards won by taps; loading, main, HUD, judges and the win drawn, every character with its model; the page's events and music as they should be`);
  } finally {
    await close();
  }
}

async function sameRun() {
  const seed = 7;
  const eventsFile = join(out, 'desktop-events.jsonl');
  const desktop = spawnSync(args.desktop, ['--headless', '--content', args.content, '--save', join(out, 'desktop.db'),
    '--seed', String(seed), '--autoplay', 'correct', '--matches', '1', '--events', eventsFile], { encoding: 'utf8' });
  rmSync(join(out, 'desktop.db'), { force: true });
  check(desktop.status === 0, `the desktop run failed (${desktop.status}): ${desktop.stderr.slice(-400)}`);
  const expected = readFileSync(eventsFile, 'utf8').trim().split('\n').map((l) => JSON.parse(l));

  const { context, close } = await openBrowser();
  try {
    const { page, url } = await openGame(context, `?seed=${seed}&autoplay=correct&matches=1&frames=120`);
    mark('page opened');
    const end = Date.now() + 45000;
    for (;;) {
      const code = await page.evaluate(() => window.runway && window.runway.exitCode);
      if (code !== null && code !== undefined) {
        check(code === 0, `the browser run ended with exit ${code}`);
        break;
      }
      check(Date.now() < end, 'the browser run did not end');
      await page.waitForTimeout(100);
    }
    mark('browser run ended');
    const got = await page.evaluate(() => window.runway.events);
    writeFileSync(join(out, 'browser-events.jsonl'), got.map((e) => JSON.stringify(e)).join('\n') + '\n');
    check(JSON.stringify(got) === JSON.stringify(expected),
          `the browser's events differ from the desktop's:\n  desktop ${JSON.stringify(expected)}\n  browser ${JSON.stringify(got)}`);
    // The progress is in the browser's storage: a reload finds it as it was.
    const back = await probe(page);
    check(back.state.level === 2 && back.state.gem > 0, `the won match left level ${back.state.level} and ${back.state.gem} diamonds`);
    const before = storedProgress(back);
    await page.goto(url.split('?')[0]); // the same page, played by no bot
    const reloaded = await waitFor(page, 'main screen after the reload', (p) => shows('MainView')(p) && !shows('LoadingView')(p), 20);
    mark('reloaded');
    check(storedProgress(reloaded) === before, `the reload lost progress:\n  before ${before}\n  after  ${storedProgress(reloaded)}`);

    // A stored value that cannot be read is set aside and the outfits are seeded again.
    await page.evaluate(() => window.localStorage.setItem('runway-duel/manClothList', 's:{not json'));
    await page.reload();
    const mended = await waitFor(page, 'main screen after damage', shows('MainView'), 20);
    const aside = await page.evaluate(() => window.localStorage.getItem('runway-duel/manClothList.damaged'));
    check(aside === 's:{not json', `the damaged outfit list was not kept aside (found ${aside})`);
    check(JSON.parse(mended.state.store.manClothList).length === JSON.parse(back.state.store.manClothList).length,
          'the outfit list was not seeded again after damage');

    // A page closed between a victory's keys leaves its journal, which the next start finishes;
    // a journal that cannot be read is kept aside and the game starts on what the keys hold.
    await page.evaluate(() => window.localStorage.setItem('runway-duel#journal',
      JSON.stringify([['runway-duel/gem', 'i:4321'], ['runway-duel/level', 'i:9']])));
    await page.reload();
    const finished = await waitFor(page, 'main screen after a cut-short victory', shows('MainView'), 20);
    check(finished.state.level === 9 && finished.state.gem === 4321,
          `the journal was not played: level ${finished.state.level}, ${finished.state.gem} diamonds`);
    check(await page.evaluate(() => window.localStorage.getItem('runway-duel#journal')) === null, 'the played journal was left');
    await page.evaluate(() => window.localStorage.setItem('runway-duel#journal', '[["runway-duel/gem"'));
    await page.reload();
    const kept = await waitFor(page, 'main screen after a damaged journal', shows('MainView'), 20);
    const journalAside = await page.evaluate(() => window.localStorage.getItem('runway-duel#journal.damaged'));
    check(journalAside === '[["runway-duel/gem"' && kept.state.gem === 4321,
          `the damaged journal was not kept aside (found ${journalAside}, ${kept.state.gem} diamonds)`);
    console.log(`passed: ${got.length} events, the same in the browser as headless on the desktop; the won level and diamonds kept over a reload; a damaged value set aside; a cut-short victory finished from its journal`);
  } finally {
    await close();
  }
}

const mainShown = (p) => shows('MainView')(p) && !shows('LoadingView')(p);
const canvasBox = (page) => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height, pixels: [canvas.width, canvas.height],
           page: [window.innerWidth, window.innerHeight], backdrop: getComputedStyle(document.body).backgroundImage };
});
const audioState = (page) => page.evaluate(() => {
  const audio = window.Module.runwayAudio;
  return audio ? { context: audio.context ? audio.context.state : null } : null;
});

// A screen's first frame still places what fits itself to the screen (the notch fit), so the
// control is taken where it stays over a few frames, as a person would see it.
async function touchControl(page, name) {
  let p = await probe(page, name);
  for (let seen = p; ; seen = p) {
    await waitFor(page, `frames after ${seen.frame}`, (q) => q.frame >= seen.frame + 3, 10);
    p = await probe(page, name);
    if (p.control && seen.control && p.control[0] === seen.control[0] && p.control[1] === seen.control[1]) break;
  }
  check(p.control, `no shown control ${name} to tap (shown: ${p.shown})`);
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + p.control[0], box.y + p.control[1]);
}

// The game clock against the page's own over a stretch of frames, both read in frame callbacks
// so each end falls between two of the game's turns. `credited` is the real time the game
// should have advanced: every frame up to a third of a second whole, a longer stall only that.
const gameClock = (page, seconds) => page.evaluate((seconds) => new Promise((done) => {
  let start = null, last = 0, credited = 0;
  const tick = (now) => {
    if (start === null) start = { now, time: window.runway.probe('').time };
    else credited += Math.min(now - last, 1000 / 3);
    last = now;
    if (now - start.now < seconds * 1000) { requestAnimationFrame(tick); return; }
    const game = window.runway.probe('').time - start.time, wall = (now - start.now) / 1000;
    done({ game: +game.toFixed(3), wall: +wall.toFixed(3), credited: +(credited / 1000).toFixed(3),
           ratio: +(game / (credited / 1000)).toFixed(4) });
  };
  requestAnimationFrame(tick);
}), seconds);

async function playPhone() {
  const { context, close } = await openBrowser(PHONE);
  try {
    const { page, log, url } = await openGame(context, '');
    const first = await waitFor(page, 'main screen', mainShown, 30);
    mark('main screen on the phone');
    const box = await canvasBox(page);
    check(box.left === 0 && box.top === 0 && box.width === 390 && box.height === 844,
          `the canvas does not cover the 390x844 screen: ${JSON.stringify(box)}`);
    // Read together: the scale may move between two round trips.
    const [perCss, scale] = await page.evaluate(() => [document.getElementById('canvas').width / 390, window.runway.probe('').renderScale]);
    check(perCss >= 1 && perCss <= 2 && Math.abs(perCss - scale) < 0.01,
          `the canvas holds ${perCss} pixels per CSS pixel at render scale ${scale}`);
    check(!first.muted, 'a fresh page starts muted');

    // Music is asked for at start, but nothing sounds before the first tap.
    check((await audioState(page)).context === null, 'an audio context was made before any tap');
    await touchControl(page, 'ButtonSound');
    await waitFor(page, 'the mute', (p) => p.muted, 5);
    // Resuming the context is the browser's to finish, a moment after the tap.
    let audio = await audioState(page);
    for (const end = Date.now() + 5000; audio.context !== 'running' && Date.now() < end; audio = await audioState(page))
      await page.waitForTimeout(100);
    check(audio.context === 'running', `the first tap did not start the sound (${JSON.stringify(audio)})`);
    await page.waitForTimeout(300);
    await shot(page, 'portrait');
    const stored = await page.evaluate(() => window.localStorage.getItem('runway-duel/muted'));

    await page.goto(url);
    const reloaded = await waitFor(page, 'main screen after the reload', mainShown, 30);
    check(reloaded.muted, `the reload lost the mute (stored ${stored})`);
    mark('reloaded, still muted');
    // Unmuted again, for the screenshots; the label follows.
    await touchControl(page, 'ButtonSound');
    await waitFor(page, 'sound back on', (p) => !p.muted, 5);

    // A match on real time: however slow the frames, the game keeps the wall clock's pace.
    await touchControl(page, 'ButtonStart');
    await waitFor(page, 'the match', shows('GamingView'), 10);
    const clock = await gameClock(page, 5);
    check(Math.abs(clock.ratio - 1) < 0.05, `the game clock ran at ${clock.ratio} of real time: ${JSON.stringify(clock)}`);
    mark(`game clock ${JSON.stringify(clock)}`);

    await page.setViewportSize({ width: 844, height: 390 });
    await waitFor(page, 'the turned screen', (p) => p.state !== null, 5);
    // The sides follow the stage every so many frames.
    let turned = await canvasBox(page);
    for (const end = Date.now() + 15000; !turned.backdrop.startsWith('linear-gradient') && Date.now() < end;) {
      await page.waitForTimeout(200);
      turned = await canvasBox(page);
    }
    check(turned.height === 390 && Math.abs(turned.left + turned.width / 2 - 422) < 1,
          `in landscape the stage is not centred at full height: ${JSON.stringify(turned)}`);
    check(turned.backdrop.startsWith('linear-gradient'), `the sides show no sky but ${turned.backdrop}`);
    await shot(page, 'landscape');

    // A broken ad profile in the address stops the start, and the page says why over the splash.
    await page.goto(`${url.split('?')[0]}?ads=${encodeURIComponent('{"init": {"result": "bogus"}}')}`);
    await page.waitForFunction(() => window.runway && window.runway.exitCode !== null, null, { timeout: 20000 });
    const refused = await page.evaluate(() => [window.runway.exitCode, document.getElementById('status').textContent]);
    check(refused[0] === 2 && refused[1].includes('init.result'), `a broken ad profile gave ${JSON.stringify(refused)}`);
    const warnings = log.filter((line) => /warning|page error/i.test(line));
    writeFileSync(join(out, 'phone-log.txt'), log.join('\n'));
    check(!log.some((line) => line.startsWith('page error')), `the page threw: ${log.filter((l) => l.startsWith('page error'))}`);
    console.log(`passed: canvas ${box.pixels.join('x')} over 390x844 (scale ${scale}); no sound before the first tap; the mute kept over a reload; the game clock at ${clock.ratio} of real time over ${clock.wall} s of a match; landscape centred on the sky (${warnings.length} warnings in the console)`);
  } finally {
    await close();
  }
}

// Frame intervals as the page sees them, from one frame callback to the next.
const startFrameClock = (page) => page.evaluate(() => {
  window.runwayFrames = [];
  let last = performance.now();
  const tick = (now) => {
    if (!window.runwayFrames) return;
    window.runwayFrames.push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});
const stopFrameClock = (page) => page.evaluate(() => { const f = window.runwayFrames; window.runwayFrames = null; return f; });
const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const gpuPerFrame = (before, after, frames) => (before === null || after === null || !frames ? null : +((after - before) / frames).toFixed(1));
const summary = (frames) => ({ frames: frames.length, medianMs: +percentile(frames, 0.5).toFixed(2), p95Ms: +percentile(frames, 0.95).toFixed(2) });

async function bench() {
  const { context, close, gpuCpuMs } = await openBrowser(PHONE);
  try {
    // The bot plays a match, one game frame for each frame the page shows; a software GL on a
    // loaded machine may show few, so the sample is the match's first stretch of real time.
    const { page } = await openGame(context, '?seed=3&autoplay=correct&matches=1');
    const paints = await page.evaluate(() => performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]));
    await waitFor(page, 'the match', shows('GamingView'), 60);
    await startFrameClock(page);
    const gpuBefore = gpuCpuMs();
    const seconds = Number(args.seconds || 20);
    const matchEnds = (p) => shows('PunishmentSelectView')(p) || shows('DefeatPopup')(p);
    const end = Date.now() + seconds * 1000;
    let last = await probe(page);
    const work = [];
    while (Date.now() < end && !matchEnds(last)) {
      await page.waitForTimeout(250);
      last = await probe(page);
      work.push(last.workMs);
    }
    const game = summary(await stopFrameClock(page));
    game.gpuProcessMs = gpuPerFrame(gpuBefore, gpuCpuMs(), game.frames);
    game.workMedianMs = +percentile(work, 0.5).toFixed(2);
    game.renderScale = last.renderScale;
    game.quality = last.quality;
    game.canvas = (await canvasBox(page)).pixels;
    const firstPaint = paints.find(([name]) => name === 'first-contentful-paint');
    game.firstPaintMs = firstPaint ? Math.round(firstPaint[1]) : null;
    mark(`game: ${JSON.stringify(game)}`);

    const bare = await page.context().newPage();
    await bare.goto(`${pathToFileURL(resolve(args.bare)).href}?scale=${game.renderScale}`);
    await bare.waitForFunction(() => window.bareReady === true);
    await bare.waitForTimeout(500);
    await startFrameClock(bare);
    const bareGpuBefore = gpuCpuMs();
    await bare.waitForTimeout(10000);
    const plain = summary(await stopFrameClock(bare));
    plain.gpuProcessMs = gpuPerFrame(bareGpuBefore, gpuCpuMs(), plain.frames);
    plain.canvas = await bare.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const result = { device: '390x844 CSS pixels, pixel ratio 3, touch', game, bare: plain,
                     medianRatio: +(game.medianMs / plain.medianMs).toFixed(2) };
    writeFileSync(join(out, 'bench.json'), JSON.stringify(result, null, 2) + '\n');
    console.log(`first paint (the splash) ${game.firstPaintMs} ms after the page was asked for`);
    console.log(`game match:  median ${game.medianMs} ms, p95 ${game.p95Ms} ms over ${game.frames} frames, render scale ${game.renderScale} (canvas ${game.canvas.join('x')})`);
    console.log(`             the game's own work on the page's thread: median ${game.workMedianMs} ms a frame; ${game.quality} quality`);
    console.log(`             the GPU process's CPU time: ${game.gpuProcessMs ?? 'not measured'} ms a frame`);
    console.log(`bare WebGL2: median ${plain.medianMs} ms, p95 ${plain.p95Ms} ms over ${plain.frames} frames (canvas ${plain.canvas.join('x')}); GPU process ${plain.gpuProcessMs ?? 'not measured'} ms a frame`);
    console.log(`the game's median is ${result.medianRatio} times the bare page's`);
  } finally {
    await close();
  }
}

try {
  if (mode === 'match') await playMatch();
  else if (mode === 'phone') await playPhone();
  else if (mode === 'bench') await bench();
  else if (mode === 'same-run') await sameRun();
  else fail(`unknown mode ${mode}; use match, same-run, phone or bench`);
} catch (e) {
  if (!process.exitCode) console.error(`FAIL: ${e.stack || e}`);
  process.exitCode = 1;
}
