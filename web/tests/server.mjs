// A static file server on the loopback address, as any static host serves
// the site: the files of one folder, which can change between requests, with
// their types and dates and without service of its own.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
};

// Serves folder on 127.0.0.1 at port (any free one for 0) until stop().
// The server never keeps the process alive by itself.
export async function serve(folder, port = 0) {
  const server = {
    folder: resolve(folder),
    http: null,
    url: "",
    async start(at = port) {
      this.http = createServer((req, res) => this.answer(req, res));
      await new Promise((done, fail) => {
        this.http.once("error", fail);
        this.http.listen(at, "127.0.0.1", done);
      });
      this.http.unref();
      port = this.http.address().port;
      this.url = `http://127.0.0.1:${port}/`;
    },
    async answer(req, res) {
      try {
        let path = decodeURIComponent(new URL(req.url, this.url).pathname);
        if (path.endsWith("/")) path += "index.html";
        const file = join(this.folder, normalize(path));
        if (!file.startsWith(this.folder + sep)) throw new Error("outside the folder");
        const [body, info] = await Promise.all([readFile(file), stat(file)]);
        res.writeHead(200, {
          "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
          "Last-Modified": info.mtime.toUTCString(),
        });
        res.end(req.method === "HEAD" ? undefined : body);
      } catch {
        res.writeHead(404, { "Content-Type": "text/plain" });
        res.end("not found");
      }
    },
    // Stops listening and drops every open connection: the host is gone.
    async stop() {
      const http = this.http;
      this.http = null;
      if (!http) return;
      const closed = new Promise((done) => http.close(done));
      http.closeAllConnections();
      await closed;
    },
  };
  await server.start();
  return server;
}
