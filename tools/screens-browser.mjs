// The README's browser pictures, on a 390x844 phone (pixel ratio 3, touch) in the system's
// headless chromium, each saved at one pixel per CSS pixel:
//   node tools/screens-browser.mjs --page runway-duel.html|URL --playable runway-duel-playable.html --out DIR
// 1-portrait.png (the main screen), 2-landscape.png (the same turned to 844x390), 3-runway.png
// (a bot's match at the third gate's choices) and 4-endcard.png (the playable ad after a bot's
// match, with no container). Exit 0 saved them all, 1 failed, 77 no chromium.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { PHONE, openBrowser } from '../tests/browser/chromium.mjs';

const args = {};
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
const out = resolve(args.out || 'screens-browser');
mkdirSync(out, { recursive: true });
const started = Date.now();
const mark = (what) => console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);

const probe = (page) => page.evaluate(() => (window.runway && window.runway.probe && (!window.Module || window.Module.calledRun)
  ? window.runway.probe('') : null));
async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const p = await probe(page).catch(() => null);
    if (p && test(p)) return p;
    if (p && p.exitCode !== null) throw new Error(`the game ended (exit ${p.exitCode}) before ${what}`);
    if (Date.now() > end) throw new Error(`no ${what} within ${seconds} s (shown: ${JSON.stringify(p && p.shown)})`);
    await page.waitForTimeout(50);
  }
}
// The drawing buffer is not kept after a frame: the page is read in the frame after a fresh one.
const shot = async (page, name) => {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.screenshot({ path: join(out, name), scale: 'css' });
  mark(name);
};
// A served page (http://...) as it is, a file by its path.
const url = (page, query) => `${/^https?:/.test(page) ? page : pathToFileURL(resolve(page)).href}${query}`;
const onMain = (p) => p.shown.includes('MainView') && !p.shown.includes('LoadingView') && !p.shown.includes('GamingView');

const { context, close } = await openBrowser(PHONE);
try {
  const page = context.pages()[0] || await context.newPage();
  await page.goto(url(args.page, ''));
  await until(page, 'main screen', onMain, 120);
  await page.waitForTimeout(500); // its buttons' pop
  await shot(page, '1-portrait.png');

  await page.setViewportSize({ width: 844, height: 390 });
  // The page's sides take up the stage's sky a few frames on.
  await page.waitForFunction(() => getComputedStyle(document.body).backgroundImage.startsWith('linear-gradient'), null,
                             { timeout: 20000, polling: 200 }).catch(() => {});
  await shot(page, '2-landscape.png');

  // Fixed frames, a few per shown one, so a software GL still walks the runway in a minute.
  await page.setViewportSize(PHONE.viewport);
  await page.goto(url(args.page, '?seed=5&autoplay=correct&matches=1&frames=4'));
  // The HUD whole on the narrower screen: the third gate's choices open, the girl dressed from two.
  await until(page, 'the third gate\'s choices', (p) => p.state && p.state.indexTrigger >= 2 && p.choices.length > 0, 240);
  await shot(page, '3-runway.png');

  // No container: the playable starts at once, and its end card follows the bot's match.
  const ad = await context.newPage();
  await ad.addInitScript(() => { window.open = () => null; });
  await ad.goto(url(args.playable, '?seed=5&autoplay=correct&matches=1&frames=8'));
  await ad.waitForFunction(() => document.getElementById('endcard')?.classList.contains('shown'), null,
                           { timeout: 300000, polling: 200 });
  await ad.waitForTimeout(600); // the card's entrance
  await shot(ad, '4-endcard.png');
} finally {
  await close();
}
