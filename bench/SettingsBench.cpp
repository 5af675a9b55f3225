// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the settings file as the tray program does at start and after every save: open, read,
// decode, parse and convert every key. A complete file as the options dialog writes it, in code
// page 1256 and, with a text outside it, in UTF-8.
#include "IniFile.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BenchFile {
public:
    explicit BenchFile(bool persianYeh) {
        std::string pattern = (fs::temp_directory_path() / "daylune-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_dir = pattern;
        Settings s;
        s.latitude = 32.6539;
        s.longitude = 51.666;
        s.timeZone = 3.5;
        s.prayMethod = 6;
        s.customSobhAngle = 17.7;
        s.customMaghribAngle = 4.5;
        s.customIshaAngle = 14;
        s.playAzan = {true, false, true, true, false};
        s.notifyPrayer = {true, true, true, true, true};
        s.notifyMessage = persianYeh ? "وقت نماز <time> فرا رسیده است" : "وقت <time> است.";
        s.activePackages = "iran-official.s3db|iran-religious.s3db|world-days.s3db|";
        writeSettings(file(), s, true);
    }
    ~BenchFile() { fs::remove_all(m_dir); }
    fs::path file() const { return m_dir / "daylune.ini"; }

private:
    fs::path m_dir;
};

void BM_readSettings(benchmark::State& state) {
    const BenchFile bench(state.range(0) != 0);
    const fs::path file = bench.file();
    for (auto _ : state) {
        benchmark::DoNotOptimize(file);
        Settings s = readSettings(file);
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(state.range(0) ? "UTF-8" : "code page 1256");
}
BENCHMARK(BM_readSettings)->Arg(0)->Arg(1);

// The same without the file system: decoding and parsing only.
void BM_IniFileFromBytes(benchmark::State& state) {
    const BenchFile bench(false);
    std::ifstream in(bench.file(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes);
        IniFile ini = IniFile::fromBytes(bytes);
        benchmark::DoNotOptimize(ini);
    }
}
BENCHMARK(BM_IniFileFromBytes);

} // namespace
