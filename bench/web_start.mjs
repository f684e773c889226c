// How soon the single-file page shows something from a file: URL in headless chromium: its
// first paint, the game's first drawn frame (the loading screen) and its main screen, in ms
// after navigation, each the median of --runs fresh profiles (nothing cached between them).
// Prints one JSON line last: {"runs":N,"firstPaint":ms,"gameFrame":ms,"mainScreen":ms}.
//
//   node bench/web_start.mjs --page build/web/runway-duel.html [--runs 5]
//
// It uses the browser test's driver (tests/browser/node_modules; bash tools/bootstrap.sh web).
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../tests/browser/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const args = {};
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
if (!args.page) throw new Error('--page FILE is needed');
const runs = Number(args.runs || 5);

// In the page, from its first script on: the moment each screen first shows, on the page's own
// clock (ms since navigation), checked every frame the page draws.
const watchScreens = () => {
  window.__screens = {};
  const look = () => {
    const runway = window.runway;
    if (runway && window.Module && window.Module.calledRun) {
      const shown = runway.probe('').shown || [];
      for (const name of shown) if (!(name in window.__screens)) window.__screens[name] = performance.now();
    }
    if (!('MainView' in window.__screens)) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function once(executablePath) {
  const profile = mkdtempSync(join(tmpdir(), 'runway-web-start-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, chromiumSandbox: process.getuid?.() !== 0,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.addInitScript(watchScreens);
    await page.goto(pathToFileURL(resolve(args.page)).href);
    await page.waitForFunction(() => window.__screens && 'MainView' in window.__screens, null, { timeout: 60000, polling: 50 });
    return await page.evaluate(() => {
      const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
      return { firstPaint: paint ? paint.startTime : NaN, gameFrame: window.__screens.LoadingView ?? NaN,
               mainScreen: window.__screens.MainView };
    });
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const onPath = (process.env.PATH || '').split(delimiter).flatMap((dir) => ['chromium', 'chromium-browser'].map((n) => join(dir, n)));
const executablePath = process.env.RUNWAY_CHROMIUM || onPath.find((file) => existsSync(file));
if (!executablePath) throw new Error('no chromium on PATH (or RUNWAY_CHROMIUM)');
const results = [];
for (let i = 0; i < runs; ++i) results.push(await once(executablePath));
for (const r of results) console.log(`run: ${JSON.stringify(r)}`);
console.log(JSON.stringify({ runs, firstPaint: median(results.map((r) => r.firstPaint)),
                             gameFrame: median(results.map((r) => r.gameFrame)),
                             mainScreen: median(results.map((r) => r.mainScreen)) }));
