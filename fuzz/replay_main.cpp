// Replays the inputs of a fuzz target (its seed corpus and every finding
// kept as a regression case) without libFuzzer, so the normal tests run them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    dateien.push_back(e.path());
        } else {
            dateien.push_back(p);
        }
    }
    std::sort(dateien.begin(), dateien.end());
    for (const auto& d : dateien) {
        std::ifstream f(d, std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", d.filename().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
    }
    std::fprintf(stderr, "%zu Eingaben ohne Befund\n", dateien.size());
    return dateien.empty() ? 1 : 0;
}
