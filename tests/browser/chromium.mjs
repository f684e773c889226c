// The system's headless chromium for the browser tests, or a skip (exit 77) saying why not.
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export const SKIP = 77;
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Users' browsers live in different places: a setting first, then PATH.
function findChromium() {
  if (process.env.RUNWAY_CHROMIUM) return process.env.RUNWAY_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return null;
}

export async function openBrowser(device = { viewport: { width: 288, height: 512 } }) {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('SKIP: no chromium on PATH (or RUNWAY_CHROMIUM); `bash tools/bootstrap.sh web` installs it');
    process.exit(SKIP);
  }
  const profile = mkdtempSync(join(tmpdir(), 'runway-browser-'));
  const asRoot = process.getuid?.() === 0;
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      chromiumSandbox: !asRoot, // chromium will not start sandboxed as root
      ...device,
      // As on a phone: no sound until a gesture asks for it.
      args: ['--autoplay-policy=user-gesture-required',
             '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu', '--disable-quic',
             '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return { context, gpuCpuMs: () => gpuProcessCpuMs(profile),
             close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    console.log(`SKIP: chromium (${executablePath}) cannot start here: ${String(e.message).split('\n')[0]}`);
    process.exit(SKIP);
  }
}

// The CPU time the browser's GPU process has spent so far, in ms: with a software GL that is
// where a frame's drawing goes, and unlike a frame's length it hardly grows with the machine's
// load. Null where /proc cannot tell (not Linux, or no GPU process of this profile).
function gpuProcessCpuMs(profile) {
  if (!existsSync('/proc/self/stat')) return null;
  const ticksPerMs = 100 / 1000; // /proc counts in USER_HZ, which Linux fixes at 100
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      // Chromium rewrites its command line as one line of words.
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      if (!args.includes('--type=gpu-process') || !args.includes(`--user-data-dir=${profile}`)) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      return (Number(fields[11]) + Number(fields[12])) / ticksPerMs;
    } catch { /* the process ended while it was read */ }
  }
  return null;
}
