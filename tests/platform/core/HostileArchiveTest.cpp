/*
 * Builds zip archives whose entries claim false sizes or unpack to gigabytes, and checks that they
 * are refused with a clear reason, in little memory and time. Deflate streams are made directly
 * with zlib, and a libzip source callback passes them into the archive together with whatever size
 * is claimed. The reader then opens the archive and reads an entry while Linux's process counters
 * record the peak memory. Two further tests cover the manifest's own limits and show that honest
 * archives made the same way can still be read.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../prefs/TempDir.h"
#include "platform/core/AssetManifest.h"
#include "platform/core/AssetReader.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;
constexpr uint64_t kGiB = uint64_t(1) << 30;
// What refusing any hostile entry may add to the process's peak memory: the
// most one packaged file may hold, plus libzip's and zlib's buffers.
constexpr uint64_t kPeakBound = AssetManifest::kFileLimit + 8 * kMiB;

// Compressed bytes as a zip entry holds them, with the sizes the entry
// claims; the claims need not be true.
struct Deflated {
    std::string data;
    // The claimed unpacked size, which a test may change. The packed size is taken from `data` and
    // is true.
    uint64_t size = 0;
    uint32_t crc = 0;
};

// `total` bytes (whole MiB) of `fill` as a raw deflate stream. Every MiB is
// flushed whole, so its compressed bytes repeat and a gigabyte costs a
// megabyte of disk and no time to make.
Deflated Bomb(char fill, uint64_t total) {
    const std::string block(kMiB, fill);
    z_stream z{};
    // The negative window size selects a raw stream without zlib's header and trailer, the form a
    // zip entry holds.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const auto run = [&](const std::string& in, int flush) {
        // The bound plus some slack leaves room for the flush marker, so one deflate call can take
        // the whole input.
        std::vector<Bytef> out(deflateBound(&z, uLong(in.size())) + 64);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = uInt(in.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        return std::string(reinterpret_cast<const char*>(out.data()),
                           reinterpret_cast<const char*>(z.next_out));
    };
    Deflated bomb;
    // A full flush ends on a byte boundary and forgets earlier data. The compressed block refers
    // to nothing before it and can be repeated freely.
    bomb.data = run(block, Z_FULL_FLUSH);
    const std::string again = run(block, Z_FULL_FLUSH);
    const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(block.data()), uInt(block.size()));
    bomb.crc = uint32_t(blockCrc);
    // The first MiB is already in, so a gigabyte takes 1023 more copies, and a total of one MiB
    // takes none.
    for (uint64_t done = kMiB; done < total; done += kMiB) {
        bomb.data += again;
        // Computes the checksum of the joined data from the two parts' checksums, without going
        // through the unpacked bytes.
        bomb.crc = uint32_t(crc32_combine(bomb.crc, blockCrc, z_off_t(kMiB)));
    }
    // Adds the closing block. A raw stream records neither length nor checksum, so the number of
    // copies put before it does not matter.
    bomb.data += run("", Z_FINISH);
    deflateEnd(&z);
    bomb.size = total;
    return bomb;
}

Deflated Small(const std::string& text) {
    Deflated small;
    uLongf room = compressBound(uLong(text.size())) + 16;
    std::string zlib(room, '\0');
    compress2(reinterpret_cast<Bytef*>(zlib.data()), &room, reinterpret_cast<const Bytef*>(text.data()),
              uLong(text.size()), 9);
    // A zip entry holds the raw stream: without zlib's 2-byte header and 4-byte trailer.
    small.data = zlib.substr(2, room - 6);
    small.size = text.size();
    small.crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
    return small;
}

// Hands libzip already compressed bytes and the entry's claimed sizes, so
// the archive says whatever the test wants it to.
struct RawEntry {
    Deflated deflated;
    // Bytes handed out so far. It never exceeds the data's size, so the subtraction in the read
    // case cannot wrap.
    uint64_t at = 0;

    // libzip calls this for each step of reading a source, with `state` being the entry given on
    // registration. Commands without a case of their own, such as close and free, return 0 and
    // release nothing, because MakeZip owns the entry.
    static zip_int64_t Serve(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        RawEntry& e = *static_cast<RawEntry*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                // Rewinds, so that a source opened again delivers its data from the start.
                e.at = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                // At the end this is 0, which libzip takes as the end of the data.
                const uint64_t n = std::min<uint64_t>(length, e.deflated.data.size() - e.at);
                std::memcpy(data, e.deflated.data.data() + e.at, size_t(n));
                e.at += n;
                return zip_int64_t(n);
            }
            case ZIP_SOURCE_STAT: {
                auto* st = static_cast<zip_stat_t*>(data);
                zip_stat_init(st);
                // Giving method, both sizes and checksum tells libzip that the bytes are already
                // deflated, so it writes them and the claims as they are.
                st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
                st->size = e.deflated.size;
                st->comp_size = e.deflated.data.size();
                st->comp_method = ZIP_CM_DEFLATE;
                st->crc = e.deflated.crc;
                return sizeof(*st);
            }
            case ZIP_SOURCE_ERROR: {
                int* codes = static_cast<int*>(data);
                // The libzip code and the system code are both zero, as this source does not fail.
                codes[0] = codes[1] = 0;
                return 2 * sizeof(int);
            }
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                return 0;
        }
    }
};

struct Entry {
    std::string name;
    Deflated deflated;
};

fs::path MakeZip(const fs::path& file, std::vector<Entry> entries) {
    // Each entry has its own allocation, so the address given to libzip stays valid while the
    // vector grows. All must live until zip_close, which is when the data is read.
    std::vector<std::unique_ptr<RawEntry>> raw;
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr) << code;
    for (Entry& entry : entries) {
        raw.push_back(std::make_unique<RawEntry>(RawEntry{std::move(entry.deflated)}));
        zip_source_t* source = zip_source_function(archive, &RawEntry::Serve, raw.back().get());
        EXPECT_GE(zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE), 0) << entry.name;
    }
    // The message is built only if closing fails, and in that case the archive handle is still
    // valid.
    EXPECT_EQ(zip_close(archive), 0) << zip_strerror(archive);
    return file;
}

// Returns a memory field of the process in bytes, or 0 if it is not found. The field name needs
// its colon, since the line is matched by prefix. For "VmRSS: 1234 kB" the number parser stops at
// the unit, giving 1234 * 1024 = 1263616.
uint64_t StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    return 0;
}

// How far the process's resident memory peaked above where it stood while
// `run` ran: the kernel's high-water mark is reset first.
uint64_t PeakGrowth(const std::function<void()>& run) {
    // The temporary stream is flushed and closed within this statement, so the mark is reset
    // before the starting value is taken.
    std::ofstream("/proc/self/clear_refs") << "5";
    const uint64_t before = StatusBytes("VmRSS:");
    run();
    const uint64_t peak = StatusBytes("VmHWM:");
    // The values are unsigned; without the comparison a peak below the start would wrap to a huge
    // number.
    return peak > before ? peak - before : 0;
}

TEST(HostileArchiveTest, ManifestSizesAreCheckedAgainstTheLimits) {
    const std::string tooBig = std::to_string(AssetManifest::kFileLimit + 1);
    std::string crowded;
    // Twenty files of 15000000 bytes make 300000000. Each is below the one-file limit of 16777216,
    // so only the limit for the whole package can refuse this list.
    for (int i = 0; i < 20; ++i)
        crowded += "Json/F" + std::to_string(i) + ".json\t15000000\n";
    const struct {
        const char* name;
        std::string text;
        const char* problem;  // empty: none
    } cases[] = {
        {"names only, as before", "Map/Map_1.json\nJson/A.json\n", ""},
        {"names and sizes", "# c\nMap/Map_1.json\t120\r\nJson/A.json\t0\n", ""},
        {"a size that is no number", "Map/Map_1.json\t12x\n", "not a number"},
        {"an empty size", "Map/Map_1.json\t\n", "not a number"},
        {"a size past 64 bits", "Map/Map_1.json\t99999999999999999999999\n", "not a number"},
        {"one file above the one-file limit", "Map/Map_1.json\t" + tooBig + "\n",
         "one packaged file may hold"},
        {"more than a package may hold", crowded, "a package may hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AssetManifest manifest = AssetManifest::Parse(c.text);
        if (*c.problem)
            EXPECT_NE(manifest.Problem().find(c.problem), std::string::npos) << manifest.Problem();
        else
            EXPECT_EQ(manifest.Problem(), "");
    }
    // Index 1 is the case with names and sizes, so its place in the table matters.
    const AssetManifest sized = AssetManifest::Parse(cases[1].text);
    EXPECT_EQ(sized.Files(), (std::vector<std::string>{"Json/A.json", "Map/Map_1.json"}));
    EXPECT_EQ(sized.LimitOf("Map/Map_1.json"), 120u);
    // A listed size of 0 is a real limit and not a missing one; an unlisted file gets the general
    // limit instead.
    EXPECT_EQ(sized.LimitOf("Json/A.json"), 0u);
    EXPECT_EQ(sized.LimitOf("Json/Unlisted.json"), AssetManifest::kFileLimit);
}

TEST(HostileArchiveTest, BombsAreRefusedByNameWithinBoundedMemory) {
    test::TempDir dir;
    const Deflated gib = Bomb(' ', kGiB);
    ASSERT_LT(gib.data.size(), 2 * kMiB) << "a gigabyte of spaces compresses to about a megabyte";
    // Changes only the claim on its own copy; data and checksum stay true.
    const auto lying = [](Deflated d, uint64_t claim) {
        d.size = claim;
        return d;
    };
    // Names alone leave each file the general limit of 16777216 bytes, while the sized list allows
    // 20000 and 2.
    const std::string names = "Map/Map_1.json\nJson/Item.json\n";
    const std::string sized = "Map/Map_1.json\t20000\nJson/Item.json\t2\n";
    // The reasons cover three checks: the declared size against the limit, the unpacked bytes
    // against the declared size, and data that ends early. A false claim that passes the first
    // must be caught while unpacking.
    const struct {
        const char* name;
        std::string file;  // the entry read; the manifest when the archive is refused on opening
        Deflated content;
        std::string manifest;
        const char* reason;
    } cases[] = {
        {"an entry declaring 0xFFFFFFF0 bytes", "Json/Item.json", lying(Small("[]"), 0xFFFFFFF0u), sized,
         "declares 4294967280 bytes, more than the 2 it may hold"},
        {"an entry declaring 0xFFFFFFF0 bytes, a names-only manifest", "Json/Item.json",
         lying(Small("[]"), 0xFFFFFFF0u), names, "declares 4294967280 bytes, more than the 16777216"},
        {"an entry shorter than it declares", "Json/Item.json", lying(Small("[]"), kMiB), names,
         "ends after 2 of the 1048576 bytes it declares"},
        {"a 1 GiB map declaring its size", "Map/Map_1.json", gib, sized,
         "declares 1073741824 bytes, more than the 20000"},
        {"a 1 GiB table declaring the manifest's size", "Json/Item.json", lying(gib, 2), sized,
         "holds more than the 2 bytes it declares"},
        {"a 1 GiB map declaring the most a file may hold", "Map/Map_1.json",
         lying(gib, AssetManifest::kFileLimit), names, "holds more than the 16777216 bytes"},
        {"a 5 GiB manifest", AssetReader::kManifestFile, Bomb('\n', 5 * kGiB), "",
         "declares 5368709120 bytes, more than the 4194304"},
        {"a 5 GiB manifest declaring the most a manifest may hold", AssetReader::kManifestFile,
         lying(Bomb('\n', 5 * kGiB), AssetManifest::kManifestLimit), "", "holds more than the 4194304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manifest is read on opening, so a bad one must make OpenArchive fail. Any other
        // entry is refused later, by Read.
        const bool manifestBomb = c.file == AssetReader::kManifestFile;
        std::vector<Entry> entries{{c.file, c.content}};
        if (!manifestBomb) entries.push_back({AssetReader::kManifestFile, Small(c.manifest)});
        const fs::path zip = MakeZip(dir / "hostile.zip", entries);
        // Even 5 GiB must stay small on disk, which shows that the bytes were stored packed and
        // not expanded.
        ASSERT_LT(fs::file_size(zip), 8 * kMiB);

        std::string error;
        bool refused = false;
        const auto start = std::chrono::steady_clock::now();
        // The archive was built before this point, so the memory its data takes is in the starting
        // value and only opening and reading add to the growth.
        const uint64_t growth = PeakGrowth([&] {
            const auto reader = AssetReader::OpenArchive(zip, error);
            // For an ordinary entry the archive has to open first; a failure to open does not
            // count as the refusal being tested.
            refused = manifestBomb ? !reader : reader && !reader->Read(c.file, error);
        });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-58s peak +%5.1f MiB, %.2f s\n", c.name, double(growth) / double(kMiB), seconds);
        EXPECT_TRUE(refused);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The bound is 16 + 8 = 24 MiB, far below the gigabyte that unpacking a bomb whole would
        // take.
        EXPECT_LT(growth, kPeakBound);
        EXPECT_LT(seconds, 5.0);
    }
}

TEST(HostileArchiveTest, EntriesWithinTheirSizesStillRead) {
    // Written the same way as the bombs, so the test's zips are known to be
    // readable when nothing in them lies.
    test::TempDir dir;
    // At exactly one MiB the repeating loop does not run, and the claimed size is the true one.
    const Deflated mib = Bomb('a', kMiB);
    const fs::path zip =
        MakeZip(dir / "honest.zip",
                {{"Map/Map_1.json", mib},
                 {"Json/Item.json", Small("[]")},
                 {AssetReader::kManifestFile, Small("Map/Map_1.json\t1048576\nJson/Item.json\t2\n")}});
    std::string error;
    const auto reader = AssetReader::OpenArchive(zip, error);
    ASSERT_TRUE(reader) << error;
    const AssetBytes map = reader->Read("Map/Map_1.json", error);
    // The entry is exactly as long as its manifest line allows, 1048576 bytes, so a file that just
    // reaches its limit is accepted.
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(*map, std::vector<uint8_t>(kMiB, 'a'));
    EXPECT_EQ(reader->ReadText("Json/Item.json"), "[]");
}

}  // namespace
