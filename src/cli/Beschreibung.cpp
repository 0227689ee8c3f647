// mn-beschreibung: what the core lists (year sets, ceilings, legal areas,
// field limits, start-up texts, version), printed in the forms the build's
// generated files need, so the man pages, the bash completion, the metainfo
// and the scripts never write a list of their own. A build tool, not
// installed.
//
//   mn-beschreibung --liste FELD          the items of FELD (jahr, obergrenze, rechtskreis), one a line
//   mn-beschreibung --json                everything, for scripts
//   mn-beschreibung --version             the version, as --version of the programs names it
//   mn-beschreibung --vorlage EIN AUS     EIN with every {{mn:FORM}} filled in, written to AUS
//
// The forms of a template:
//   {{mn:bash-werte}}          the completion's case arms for the drop-down boxes' options
//   {{mn:bash-optionen}}       the options of the inputs, separated by blanks
//   {{mn:man-option:FELD}}     a man page's .TP entry of the option: the CLI's help line
//   {{mn:man-auswahl:FELD}}    the items for man page prose: „a“, „b“ oder „c“
//   {{mn:text-de:FELD}}        the items for German prose: a, b und c
//   {{mn:text-en:FELD}}        the items for English prose: a, b and c
//   {{mn:version}}             the version

#include "anwendung/Eingabefelder.h"
#include "datei/Datei.h"
#include "errors/errors.h"
#include "numtext/numtext.h"
#include "numtext/Feldregeln.h"
#include "version/Version.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zm::Eingabefeld;

const Eingabefeld& FeldDerOption(std::string_view option)
{
    for (const Eingabefeld& f : zm::Eingabefelder())
        if (f.option == option)
            return f;
    throw zm::Error("unbekanntes Feld '" + std::string(option) + "'");
}

std::vector<std::string_view> Eintraege(std::string_view option)
{
    const Eingabefeld& f = FeldDerOption(option);
    if (!f.eintraege)
        throw zm::Error("'" + std::string(option) + "' hat keine Einträge");
    return f.eintraege();
}

// "a, b oder c" with `und` as the last joint.
std::string Aufzaehlung(const std::vector<std::string>& teile, std::string_view und)
{
    std::string t;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            t += i + 1 == teile.size() ? " " + std::string(und) + " " : ", ";
        t += teile[i];
    }
    return t;
}

// Plain text as roff body text: hyphens as minus signs (option names and
// year spans stay unbroken and copyable), quote pairs as German quotes.
std::string Roff(std::string_view text)
{
    std::string t;
    bool offen = false;
    for (const char c : text) {
        if (c == '\\')
            t += "\\e";
        else if (c == '-')
            t += "\\-";
        else if (c == '"') {
            t += offen ? "\\(lq" : "\\(Bq";
            offen = !offen;
        } else
            t += c;
    }
    if (!t.empty() && (t.front() == '.' || t.front() == '\''))
        t.insert(0, "\\&");
    return t;
}

std::string Xml(std::string_view text)
{
    std::string t;
    for (const char c : text) {
        if (c == '&')
            t += "&amp;";
        else if (c == '<')
            t += "&lt;";
        else if (c == '>')
            t += "&gt;";
        else
            t += c;
    }
    return t;
}

// A text with blanks or brackets for a bash word list: in double quotes.
std::string BashWort(std::string_view text)
{
    std::string t = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            t += '\\';
        t += c;
    }
    return t + "\"";
}

std::string Json(std::string_view text)
{
    std::string t = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            t += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            t += u;
        } else
            t += c;
    }
    return t + "\"";
}

std::string BashWerte()
{
    std::string t;
    bool erster = true;
    for (const Eingabefeld& f : zm::Eingabefelder()) {
        if (!f.eintraege)
            continue;
        std::string woerter;
        for (const std::string_view e : f.eintraege())
            woerter += (woerter.empty() ? "" : " ") + BashWort(e);
        // The first arm takes the template line's indentation.
        t += std::string(erster ? "" : "        ") + "--" + std::string(f.option) + ")\n            werte=(" + woerter
             + ") ;;\n";
        erster = false;
    }
    if (!t.empty())
        t.pop_back();
    return t;
}

std::string BashOptionen()
{
    std::string t;
    for (const Eingabefeld& f : zm::Eingabefelder())
        t += (t.empty() ? "--" : " --") + std::string(f.option);
    return t;
}

std::string ManOption(std::string_view option)
{
    const Eingabefeld& f = FeldDerOption(option);
    return ".TP\n.BI \\-\\-" + std::string(f.option) + " \" TEXT\"\n" + Roff(zm::Hilfetext(f)) + ".";
}

std::string ManAuswahl(std::string_view option)
{
    std::vector<std::string> teile;
    for (const std::string_view e : Eintraege(option))
        teile.push_back("\\(Bq" + Roff(e) + "\\(lq");
    return Aufzaehlung(teile, "oder");
}

std::string Text(std::string_view option, std::string_view und)
{
    std::vector<std::string> teile;
    for (const std::string_view e : Eintraege(option))
        teile.push_back(Xml(e));
    return Aufzaehlung(teile, und);
}

std::string Form(std::string_view form)
{
    const std::size_t doppelpunkt = form.find(':');
    const std::string_view name = form.substr(0, doppelpunkt);
    const std::string_view feld = doppelpunkt == std::string_view::npos ? "" : form.substr(doppelpunkt + 1);
    if (form == "bash-werte")
        return BashWerte();
    if (form == "bash-optionen")
        return BashOptionen();
    if (form == "version")
        return MN_VERSION;
    if (name == "man-option")
        return ManOption(feld);
    if (name == "man-auswahl")
        return ManAuswahl(feld);
    if (name == "text-de")
        return Text(feld, "und");
    if (name == "text-en")
        return Text(feld, "and");
    throw zm::Error("unbekannte Form '{{mn:" + std::string(form) + "}}'");
}

std::string Fuelle(const std::string& vorlage)
{
    static constexpr std::string_view kAuf = "{{mn:";
    static constexpr std::string_view kZu = "}}";
    std::string t;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t auf = vorlage.find(kAuf, pos);
        if (auf == std::string::npos)
            break;
        const std::size_t zu = vorlage.find(kZu, auf);
        if (zu == std::string::npos)
            throw zm::Error("'{{mn:' ohne '}}'");
        t.append(vorlage, pos, auf - pos);
        t += Form(std::string_view(vorlage).substr(auf + kAuf.size(), zu - auf - kAuf.size()));
        pos = zu + kZu.size();
    }
    t.append(vorlage, pos);
    return t;
}

std::string JsonAlles()
{
    std::string t
        = "{\n  \"produkt\": " + Json(MN_PRODUKTNAME) + ",\n  \"version\": " + Json(MN_VERSION) + ",\n  \"felder\": [";
    bool erstes = true;
    for (const Eingabefeld& f : zm::Eingabefelder()) {
        t += std::string(erstes ? "" : ",") + "\n    {\"schluessel\": " + Json(f.schluessel)
             + ", \"option\": " + Json(f.option) + ", \"name\": " + Json(zm::Feldname(f))
             + ", \"vorgabe\": " + Json(zm::Eingaben{}.*f.text);
        erstes = false;
        if (f.eintraege) {
            t += ", \"eintraege\": [";
            bool erster = true;
            for (const std::string_view e : f.eintraege()) {
                t += std::string(erster ? "" : ", ") + "{\"text\": " + Json(e) + ", \"kurz\": " + Json(zm::Kurzform(e))
                     + "}";
                erster = false;
            }
            t += "]";
        } else {
            const zm::Feldregeln& r = *f.regeln;
            const std::string_view maske = zm::Maske(r.Kommastellen, r.DezimalTrz);
            t += ", \"min\": " + Json(zm::numtext::formatMask(r.MinValue, maske))
                 + ", \"max\": " + Json(zm::numtext::formatMask(r.MaxValue, maske))
                 + ", \"kommastellen\": " + std::to_string(r.Kommastellen);
        }
        t += "}";
    }
    return t + "\n  ]\n}\n";
}

int Aufruf()
{
    std::fputs("Aufruf: mn-beschreibung --liste FELD | --json | --version | --vorlage EIN AUS\n", stderr);
    return 64;
}

void Aus(const std::string& t)
{
    if (std::fputs(t.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
        throw zm::Error("Ausgabe nicht geschrieben");
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 2 && a[0] == "--liste") {
            std::string t;
            for (const std::string_view e : Eintraege(a[1]))
                t += std::string(e) + "\n";
            Aus(t);
        } else if (a.size() == 1 && a[0] == "--json") {
            Aus(JsonAlles());
        } else if (a.size() == 1 && a[0] == "--version") {
            Aus(MN_VERSION "\n");
        } else if (a.size() == 3 && a[0] == "--vorlage") {
            std::string vorlage;
            zm::Lesedatei ein(a[1]);
            for (std::string_view s = ein.Stueck(); !s.empty(); s = ein.Stueck())
                vorlage += s;
            const std::string t = Fuelle(vorlage);
            zm::SpeichereDatei(a[2], [&](const zm::Schreibe& schreibe) {
                schreibe(t);
                return true;
            });
        } else {
            return Aufruf();
        }
    } catch (...) {
        std::fprintf(stderr, "mn-beschreibung: %s\n", zm::Meldung(std::current_exception()).c_str());
        return 1;
    }
    return 0;
}
