// mindestnetto-cli in-process over an arbitrary argument vector: the
// arguments are the input's pieces between NUL bytes. Inputs whose numbers
// could span more than 100 rows are skipped, so every run stays fast; the
// table itself is fuzzed by fuzz_tabelle.
#include "cli/Programm.h"
#include "table/Felder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool grosserBereich(const std::vector<std::string>& args)
{
    double lo = 2000, hi = 3000;
    for (const std::string& a : args) {
        for (std::string_view t : {std::string_view(a), std::string_view(a).substr(a.find('=') + 1)}) {
            if (!zm::Eintippbar(zm::kFeldBis, t))
                continue;
            try {
                if (const auto v = zm::BeimVerlassen(zm::kFeldBis, t)) {
                    lo = std::min(lo, v->wert);
                    hi = std::max(hi, v->wert);
                }
            } catch (const zm::Error&) {}
            if (a.find('=') == std::string::npos)
                break;
        }
    }
    return hi - lo > 500;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The tables go nowhere; the write errors are tested elsewhere.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"mindestnetto-cli"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && args.size() < 32) {
        const std::size_t ende = rest.find('\0');
        args.emplace_back(rest.substr(0, ende));
        rest.remove_prefix(ende == std::string_view::npos ? rest.size() : ende + 1);
    }
    // Files are not written here: a fuzzer must not scatter them, and the
    // file cases have their own tests.
    if (grosserBereich(args)
        || std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--pdf", 0) == 0; }))
        return 0;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = zm::cli::Programm(static_cast<int>(args.size()), argv.data());
    if (status != 0 && status != 2 && status != 64)
        std::abort(); // 74 only when stdout fails, and /dev/null does not
    return 0;
}
