// Makes the playable ad's one page: the game's script, wasm and content compressed (the page
// unpacks them with the browser's own gzip stream), the container adapter and the settings.
//
//   node pack.mjs --template playable.html --game G.js --wasm G.wasm --data G.data --hero hero.jpg
//                 --adapter adapters/mraid.js --store-url URL --end-seconds S --result-seconds S --out PAGE
import { readFileSync, writeFileSync } from 'node:fs';
import { gzipSync, constants } from 'node:zlib';

const args = {};
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];

function fail(message) {
  console.error(`pack: ${message}`);
  process.exit(2);
}
for (const name of ['template', 'game', 'wasm', 'data', 'hero', 'adapter', 'store-url', 'end-seconds', 'result-seconds', 'out'])
  if (args[name] === undefined) fail(`--${name} is missing`);

let address;
try { address = new URL(args['store-url']); } catch { fail(`the store address "${args['store-url']}" is not an address`); }
if (address.protocol !== 'https:' && address.protocol !== 'http:')
  fail(`the store address "${args['store-url']}" must be an http or https address`);
const seconds = (name) => {
  const value = Number(args[name]);
  if (!Number.isFinite(value) || value <= 0 || value > 3600) fail(`--${name} must be a number of seconds above 0, at most 3600`);
  return value;
};
const config = { storeUrl: address.href, endSeconds: seconds('end-seconds'), resultSeconds: seconds('result-seconds') };

const packed = (file) => gzipSync(readFileSync(file), { level: constants.Z_BEST_COMPRESSION }).toString('base64');
// A script's text ends at the first "</script", wherever it stands.
const script = (file) => {
  const text = readFileSync(file, 'utf8');
  if (/<\/script/i.test(text)) fail(`${file} holds "</script", which would end its script early`);
  return text;
};
// The end card's picture goes in as it is: a JPEG, which gzip would not shrink.
const picture = (file) => {
  const bytes = readFileSync(file);
  if (bytes.length < 3 || bytes[0] !== 0xff || bytes[1] !== 0xd8 || bytes[2] !== 0xff) fail(`${file} is not a JPEG picture`);
  return `data:image/jpeg;base64,${bytes.toString('base64')}`;
};
const parts = {
  '@CONFIG@': JSON.stringify(config).replace(/</g, '\\u003c'),
  '@WASM@': packed(args.wasm),
  '@DATA@': packed(args.data),
  '@ADAPTER@': script(args.adapter),
  '@GAME@': packed(args.game),
  '@HERO@': picture(args.hero),
};
let page = readFileSync(args.template, 'utf8');
for (const [token, text] of Object.entries(parts)) {
  if (page.split(token).length !== 2) fail(`${args.template} must hold ${token} once`);
  page = page.replace(token, () => text);
}
writeFileSync(args.out, page);
console.log(`${args.out}: ${Buffer.byteLength(page)} bytes`);
