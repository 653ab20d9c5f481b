#include "platform/core/ZipAssetSource.h"

#include <zip.h>

namespace platform {

std::unique_ptr<ZipAssetSource> ZipAssetSource::Open(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = "cannot open the assets archive " + file.string() + ": " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::unique_ptr<ZipAssetSource>(new ZipAssetSource(archive, file));
}

ZipAssetSource::ZipAssetSource(zip_t* archive, std::filesystem::path file)
    : mArchive(archive), mFile(std::move(file)) {}

ZipAssetSource::~ZipAssetSource() {
    zip_discard(mArchive);
}

std::string ZipAssetSource::Describe() const {
    return "the assets archive " + mFile.string();
}

bool ZipAssetSource::Has(const std::string& file) const {
    std::lock_guard lock(mLock);
    return zip_name_locate(mArchive, file.c_str(), 0) >= 0;
}

bool ZipAssetSource::Read(const std::string& file, std::vector<uint8_t>& out, std::string& error) const {
    std::lock_guard lock(mLock);
    const zip_int64_t index = zip_name_locate(mArchive, file.c_str(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(mArchive, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error = "no file " + file + " in " + mFile.string();
        return false;
    }
    zip_file_t* entry = zip_fopen_index(mArchive, zip_uint64_t(index), 0);
    if (!entry) {
        error = "cannot open " + file + " in " + mFile.string() + ": " + zip_strerror(mArchive);
        return false;
    }
    out.resize(size_t(stat.size));
    zip_uint64_t done = 0;
    while (done < stat.size) {
        const zip_int64_t got = zip_fread(entry, out.data() + done, stat.size - done);
        if (got <= 0) break;
        done += zip_uint64_t(got);
    }
    // The checksum is compared when the end is reached, so a damaged entry
    // fails on the read that finds the end.
    uint8_t beyond = 0;
    const bool ok = done == stat.size && zip_fread(entry, &beyond, 1) == 0;
    if (!ok) error = "cannot read " + file + " in " + mFile.string() + ": " + zip_file_strerror(entry);
    zip_fclose(entry);
    return ok;
}

}  // namespace platform
