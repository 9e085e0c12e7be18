"""A web service with fixed answers for the exchange tests, on the loopback interface.

Answers come from a JSON file read afresh for every request: {"/path": {"status": 200,
"body": "...", "delay": 0.0}}, the path without its query; a path not in the file answers 404.
An answer may repeat its body: "repeat": n sends it n times (the length announced), "endless":
true sends it again and again without a length until the client goes.
Every request (GET or POST) is added to the log file as one JSON line: {"path": path with query,
"headers": {name: value}, "body": the body sent}. The port is printed on the first line of the output.
"""
import argparse
import json
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            self.answer(self.rfile.read(length).decode("utf-8", "replace"))

        def do_GET(self):
            self.answer("")

        def answer(self, body_sent):
            with open(args.log, "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": self.path, "headers": dict(self.headers.items()), "body": body_sent}) + "\n")
            with open(args.routes, encoding="utf-8") as f:
                routes = json.load(f)
            route = routes.get(self.path.split("?", 1)[0])
            if route is None:
                route = {"status": 404, "body": ""}
            time.sleep(route.get("delay", 0))
            body = route.get("body", "").encode("utf-8")
            repeat = route.get("repeat", 1)
            endless = route.get("endless", False)
            try:
                self.send_response(route.get("status", 200))
                self.send_header("Content-Type", route.get("type", "application/json; charset=utf-8"))
                if not endless:
                    self.send_header("Content-Length", str(len(body) * repeat))
                self.end_headers()
                while endless:
                    self.wfile.write(body)
                for _ in range(repeat):
                    self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def log_message(self, *unused):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
