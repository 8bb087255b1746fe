#!/usr/bin/env python3
"""Serves a folder of static files on 127.0.0.1, as any static host would: for scripts/web, and
imported by the web tests and the benchmarks for a server of their own.

Usage: serve.py FOLDER PORT
"""
import functools
import http.server
import sys
import threading

TYPES = {
    '.wasm': 'application/wasm',
    '.js': 'text/javascript',
    '.webmanifest': 'application/manifest+json',
    '.ttf': 'font/ttf',
    '.html': 'text/html; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        # What was asked for, in order, for the tests and the benchmarks.
        if self.server.requested is not None:
            self.server.requested.append(self.path)
        super().do_GET()


class Server:
    """A server of `folder` on 127.0.0.1 (`port` 0: a free one), on a thread of its own."""

    def __init__(self, folder, port=0, host='127.0.0.1'):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer((host, port), handler)
        self.httpd.daemon_threads = True
        self.httpd.requested = []
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main(arguments):
    if len(arguments) != 2:
        print('usage: serve.py FOLDER PORT', file=sys.stderr)
        return 2
    handler = functools.partial(QuietHandler, directory=arguments[0])
    with http.server.ThreadingHTTPServer(('127.0.0.1', int(arguments[1])), handler) as httpd:
        httpd.requested = None
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
