// The hosted site's part of the page, in its index.html only (never in the
// single file opened from disk): it registers the service worker that keeps
// the site offline and, when a new version has been fetched and is waiting,
// offers to reload into it instead of switching under the player's hands.
import { el, fill } from "../shared/dom";

function offerUpdates(registration: ServiceWorkerRegistration): void {
  // A live region, and no landmark, so that it says nothing until there is
  // something to say.
  const message = el("p", { role: "status", id: "update-message" });
  const bar = el("div", { id: "update" }, message);
  document.body.prepend(bar);
  let accepted = false;

  const reload = el("button", { type: "button", id: "update-reload" }, "Reload");
  reload.addEventListener("click", () => {
    const waiting = registration.waiting;
    reload.disabled = true;
    // Without a waiting version another tab has switched already.
    if (!waiting) return location.reload();
    accepted = true;
    waiting.postMessage("skip-waiting");
  });
  const offer = () => {
    if (bar.classList.contains("offered")) return;
    bar.classList.add("offered");
    fill(message, "A new version is ready: ", reload);
  };

  // Installed while an older version controls this page: it waits.
  const watch = (worker: ServiceWorker | null) =>
    worker?.addEventListener("statechange", () => {
      if (worker.state === "installed" && navigator.serviceWorker.controller) offer();
    });
  if (registration.waiting && navigator.serviceWorker.controller) offer();
  watch(registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));

  navigator.serviceWorker.addEventListener("controllerchange", () => {
    // The player chose the new version; a first visit's worker taking charge,
    // or another tab's choice, leaves this page as it is.
    if (accepted) location.reload();
  });
  // An installed app may stay open for days: look for a new version when it
  // comes back to the front.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") registration.update().catch(() => {});
  });
}

if ("serviceWorker" in navigator && window.isSecureContext && location.protocol !== "file:") {
  navigator.serviceWorker
    .register("sw.js")
    .then(offerUpdates)
    .catch(() => {
      // No service worker (a private window may refuse one): the page works
      // as it is, online.
    });
}
