// Writes the HTTP reply target's seed corpus: replies with a Content-Length, chunked (with an
// extension and a trailer), read to the close, gzip and deflate encoded, a redirect and an
// error status, each sent whole or in small pieces (the first byte picks the piece size).
#include <string>

#include "SeedFiles.h"
#include "rt/Gc.h"
#include "rt/Zlib.h"

namespace {

std::string text(const rt::Bytes* b) { return std::string(b->view()); }

rt::Bytes* gzip(const rt::Bytes* body) {
    // The gzip wrapper around a raw deflate stream: header, data, CRC-32 and length.
    rt::Bytes* raw = rt::Zlib::deflateRaw(body);
    rt::Bytes* out = rt::Bytes::alloc(10 + raw->length() + 8);
    const std::uint8_t head[10] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
    for (int i = 0; i < 10; i++) out->set(i, head[i]);
    out->blit(10, raw, 0, raw->length());
    out->setInt32(10 + raw->length(), static_cast<rt::Int>(rt::Zlib::crc32(body)));
    out->setInt32(14 + raw->length(), body->length());
    return out;
}

void reply(const std::string& dir, const std::string& name, const std::string& bytes) {
    for (int step : {0, 1, 5}) {
        rt::Bytes* b = rt::Bytes::alloc(static_cast<rt::Int>(bytes.size()) + 1);
        b->set(0, static_cast<std::uint8_t>(step));
        for (std::size_t i = 0; i < bytes.size(); i++) b->set(static_cast<rt::Int>(i + 1), static_cast<std::uint8_t>(bytes[i]));
        fuzzseeds::writeSeed(dir, std::to_string(step) + "-" + name, b);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = fuzzseeds::corpusDir(argc, argv);
    rt::init();
    rt::Bytes* body = rt::Bytes::ofText(u"{\"ok\":true,\"items\":[1,2,3],\"text\":\"r\u00e9ponse\"}");
    std::string b = text(body);
    reply(dir, "length", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(b.size()) +
                             "\r\n\r\n" + b);
    reply(dir, "chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\n" + b.substr(0, 5) + "\r\n" +
                              [&] {
                                  char hex[16];
                                  std::snprintf(hex, sizeof hex, "%zx", b.size() - 5);
                                  return std::string(hex);
                              }() +
                              "\r\n" + b.substr(5) + "\r\n0\r\nX-Trailer: t\r\n\r\n");
    reply(dir, "close", "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n" + b);
    std::string gz = text(gzip(body));
    reply(dir, "gzip", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(gz.size()) +
                           "\r\n\r\n" + gz);
    std::string z = text(rt::Zlib::compress(body));
    reply(dir, "deflate", "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n\r\n" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%zx", z.size());
        return std::string(hex);
    }() + "\r\n" + z + "\r\n0\r\n\r\n");
    reply(dir, "redirect", "HTTP/1.1 302 Found\r\nLocation: /elsewhere?x=1\r\nContent-Length: 0\r\n\r\n");
    reply(dir, "missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found");
    return 0;
}
