// The hosted site's service worker. It keeps every file of the site in a
// cache of this version's own, serves the site from there (so the page opens
// with no network at all), and takes over from an older version only when
// the page asks, after the player chose "Reload".
export {};
declare const self: ServiceWorkerGlobalScope;

interface SiteFile {
  path: string; // relative to the site's folder, as served
  sha256: string; // hex, of the file as built
}
// Filled in by the build (web/site.mjs): the version and every file but this.
declare const ARMORCHANCE_VERSION: string;
declare const ARMORCHANCE_FILES: SiteFile[];

// Copies of the site in other folders of the same host keep their own caches.
const prefix = `armorchance ${self.registration.scope} `;
const cacheName = prefix + ARMORCHANCE_VERSION;
const paths = new Set(ARMORCHANCE_FILES.map((f) => f.path));

function hex(digest: ArrayBuffer): string {
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file fetched past the browser's HTTP cache and checked against the
// build's digest, so that a host still serving part of an older copy fails
// the install (the browser tries again later) rather than mixing versions.
async function store(cache: Cache, f: SiteFile): Promise<void> {
  const response = await fetch(new Request(f.path, { cache: "reload" }));
  if (!response.ok) throw new Error(`${f.path}: HTTP ${response.status}`);
  const got = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
  if (got !== f.sha256) throw new Error(`${f.path}: not the file of version ${cacheName}`);
  await cache.put(f.path, response);
}

async function precache(): Promise<void> {
  const cache = await caches.open(cacheName);
  await Promise.all(ARMORCHANCE_FILES.map((f) => store(cache, f)));
}

// Each file of this version the cache has lost (the player or the browser
// cleared it), stored again while the network answers; one that fails is
// left for the next visit.
async function refill(): Promise<void> {
  const cache = await caches.open(cacheName);
  await Promise.all(
    ARMORCHANCE_FILES.map(async (f) => {
      if (!(await cache.match(f.path))) await store(cache, f).catch(() => undefined);
    }),
  );
}

self.addEventListener("install", (event) => event.waitUntil(precache()));

// The old versions' caches go once this one is in charge.
self.addEventListener("activate", (event) =>
  event.waitUntil(
    (async () => {
      for (const key of await caches.keys())
        if (key.startsWith(prefix) && key !== cacheName) await caches.delete(key);
      await self.clients.claim();
    })(),
  ),
);

self.addEventListener("message", (event) => {
  if (event.data === "skip-waiting") void self.skipWaiting();
});

// The site's own files from the cache; the folder itself (with any query,
// such as a home screen's) is the page. Anything else goes to the network as
// if there were no service worker.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  if (path === "" && request.mode === "navigate") path = "index.html";
  if (!paths.has(path)) return;
  if (request.mode === "navigate") event.waitUntil(refill());
  event.respondWith(
    (async () => (await (await caches.open(cacheName)).match(path)) ?? fetch(request))(),
  );
});
