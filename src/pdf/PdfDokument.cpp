#include "pdf/PdfDokument.h"

#include "errors/errors.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zm::pdf {

namespace fs = std::filesystem;

namespace {

fs::path Pfad(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Name(const fs::path& p)
{
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

[[noreturn]] void NichtAngelegt(const std::string& datei)
{
    using Grund = FileError::Grund;
    std::error_code ec;
    const fs::path pfad = Pfad(datei);
    if (fs::is_directory(pfad, ec))
        throw FileError(datei, Grund::IstOrdner);
    const fs::path ordner = fs::absolute(pfad, ec).parent_path();
    if (!fs::exists(ordner, ec))
        throw FileError(datei, Grund::OrdnerFehlt, Name(ordner.lexically_normal()));
    if (!fs::is_directory(ordner, ec))
        throw FileError(datei, Grund::KeinOrdner, Name(ordner.lexically_normal()));
    throw FileError(datei, Grund::Gesperrt);
}

// Stops the document when a write did not go through.
struct Abgebrochen {};

} // namespace

bool SchreibePdf(const Ziel& ziel, const PrintInput& in, const std::function<void(const std::string&)>& status,
                 const DruckWeiter& weiter)
{
    PdfSurface surface(ziel, DruckTitel(in));
    return DruckeTabelle(surface, in, status, weiter);
}

bool SpeicherePdf(const std::string& datei, const PrintInput& in,
                  const std::function<void(const std::string&)>& status, const DruckWeiter& weiter)
{
    const fs::path ziel = Pfad(datei);
    if (fs::is_directory(ziel))
        NichtAngelegt(datei);
    fs::path teil = ziel;
    teil += ".teil";
    std::ofstream f(teil, std::ios::binary | std::ios::trunc);
    if (!f)
        NichtAngelegt(datei);
    std::error_code ec;
    bool fertig = false;
    try {
        fertig = SchreibePdf(
            [&f](std::string_view daten) {
                if (!f.write(daten.data(), static_cast<std::streamsize>(daten.size())))
                    throw Abgebrochen{};
            },
            in, status, weiter);
        f.close();
        if (fertig && f.fail())
            throw Abgebrochen{};
    } catch (const Abgebrochen&) {
        f.close();
        fs::remove(teil, ec);
        throw FileError(datei, FileError::Grund::Unvollstaendig);
    } catch (...) {
        f.close();
        fs::remove(teil, ec);
        throw;
    }
    if (!fertig) {
        fs::remove(teil, ec);
        return false;
    }
    fs::rename(teil, ziel, ec);
    if (ec) {
        fs::remove(teil, ec);
        NichtAngelegt(datei);
    }
    return true;
}

} // namespace zm::pdf
