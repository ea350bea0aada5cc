// A tape's bytes made by hand, for tapes no game records: `head`'s fields with `count` copies of
// one event's bytes in place of its events. A few kilobytes can claim millions of events this way
// without the test holding them decoded.
#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

#include "records/tape.h"

namespace testsupport {

inline void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

inline std::string RawTape(records::Tape head, uint64_t count, std::string_view event) {
    head.Events.clear();
    const std::string empty = records::EncodeTape(head);
    std::string payload(records::MaxTapePayload, '\0');
    uLongf size = static_cast<uLongf>(payload.size());
    constexpr size_t kHeader = 16, kTrailer = 4;
    uncompress(reinterpret_cast<Bytef*>(payload.data()), &size,
               reinterpret_cast<const Bytef*>(empty.data() + kHeader),
               static_cast<uLong>(empty.size() - kHeader - kTrailer));
    payload.resize(size - 1);  // the event count, 0
    uint64_t varint = count;
    for (; varint >= 0x80; varint >>= 7) payload.push_back(static_cast<char>(varint | 0x80));
    payload.push_back(static_cast<char>(varint));
    for (uint64_t i = 0; i < count; ++i) payload.append(event);
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(payload.data()), static_cast<uLong>(payload.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    std::string bytes = "QVTP";
    PutLittleEndian(bytes, records::TapeFormat, 2);
    PutLittleEndian(bytes, 0, 2);
    PutLittleEndian(bytes, payload.size(), 4);
    PutLittleEndian(bytes, packed.size(), 4);
    bytes += packed;
    PutLittleEndian(
        bytes,
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())), 4);
    return bytes;
}

}  // namespace testsupport
