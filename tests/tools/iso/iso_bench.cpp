// Benchmark, not a test: unpacks a raw Mode 2 Form 1 image of about 50 MB through the plugin, as the
// builder's extract pass does, and compares the time with osirrox unpacking the same image's
// 2048-byte form. Prints both times (best of several runs) and their ratio; the target is 1.5 or less.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "disc_fixture.h"

namespace isotest {
namespace {

// Each timing is the best of this many runs.
constexpr int kRuns = 7;
// Only printed; bench returns 0 whatever the ratio.
constexpr double kTarget = 1.5;

// For example, numbered("F", 3, ".BIN") gives "F3.BIN".
std::string numbered(const char* prefix, int number, const char* suffix = "") {
    std::string name = prefix;
    name += std::to_string(number);
    name += suffix;
    return name;
}

// About 50 MB: large files in nested folders and a folder of small ones.
void make_source(const fs::path& source) {
    // The seed goes up by one per file, so every file differs but each run of the benchmark builds
    // the same tree.
    std::uint32_t seed = 1;
    for (int folder = 0; folder < 4; ++folder) {
        const fs::path dir = source / numbered("DIR", folder) / "SUB";
        fs::create_directories(dir);
        // Four folders of ten files of 1200000 + 4099·i bytes come to 48,737,820 bytes. Together
        // with 300 files of 3000 to 3299 bytes (944,850 bytes) that is about 49.7 MB.
        for (int i = 0; i < 10; ++i)
            writeFile(dir / numbered("F", i, ".BIN"), random_bytes(1200000 + 4099 * i, seed++));
    }
    fs::create_directories(source / "SMALL");
    for (int i = 0; i < 300; ++i)
        writeFile(source / "SMALL" / numbered("S", i, ".DAT"), random_bytes(3000 + i, seed++));
}

double best_seconds(const std::function<void(const fs::path&)>& unpack_into, const fs::path& work) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // A fresh empty folder for each run. It is removed after the clock stops, so deletion is
        // not timed.
        const fs::path dest = work / numbered("out", run);
        fs::create_directory(dest);
        const auto start = std::chrono::steady_clock::now();
        unpack_into(dest);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
        fs::remove_all(dest);
    }
    return best;
}

bool same_tree(const fs::path& a, const fs::path& b) {
    std::size_t count = 0;
    // Every item of `a` must exist in `b`: as a folder if it is a folder, otherwise as a file with
    // the same bytes.
    for (const auto& item : fs::recursive_directory_iterator(a)) {
        const fs::path other = b / fs::relative(item.path(), a);
        if (item.is_directory() ? !fs::is_directory(other) : readFile(item.path()) != readFile(other)) return false;
        ++count;
    }
    // Equal counts also rule out extra items in `b`.
    return count == static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(b), {}));
}

int bench() {
    const TempFolder temp;
    const fs::path source = temp.path / "source", iso = temp.path / "disc.iso", raw = temp.path / "disc.bin";
    make_source(source);
    make_iso(source, iso);
    writeFile(raw, wrap_raw(readFile(iso), RawMode::mode2_form1));
    const Plugin plugin;

    const fs::path check = temp.path / "check";
    fs::create_directory(check);
    // Checked once before any timing, so a fast but wrong extraction is never reported as a
    // result.
    const UnpackResult result = unpack(plugin, raw, check);
    const bool all_ok = std::all_of(result.codes.begin(), result.codes.end(), [](const auto& c) { return c.second == 0; });
    if (!all_ok || !same_tree(source, check)) {
        std::fprintf(stderr, "the plugin's unpacked tree differs from the source\n");
        return 1;
    }
    fs::remove_all(check);

    // Inside the timed runs the per-entry codes are ignored.
    const double plugin_s = best_seconds([&](const fs::path& dest) { unpack(plugin, raw, dest); }, temp.path);
    const double osirrox_s = best_seconds(
        [&](const fs::path& dest) {
            // Quiet run on the 2048-byte image. A failure throws out of bench, and main reports
            // it.
            if (!run({"osirrox", "-indev", iso.string(), "-extract", "/", dest.string()}, true))
                throw std::runtime_error("osirrox failed");
        },
        temp.path);
    // A ratio above 1 means the plugin was slower than osirrox.
    const double ratio = plugin_s / osirrox_s;
    std::printf("image: %.1f MB raw (%.1f MB as 2048-byte sectors), %zu entries\n", fs::file_size(raw) / 1e6,
                fs::file_size(iso) / 1e6, result.codes.size());
    std::printf("plugin, raw image:      %.3f s\n", plugin_s);
    std::printf("osirrox, 2048-byte:     %.3f s\n", osirrox_s);
    std::printf("ratio plugin/osirrox:   %.2f (target %.1f or less)\n", ratio, kTarget);
    return 0;
}

}  // namespace
}  // namespace isotest

int main() {
    // Any exception becomes exit code 1 with its message on stderr.
    try {
        return isotest::bench();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "iso_bench: %s\n", error.what());
        return 1;
    }
}
