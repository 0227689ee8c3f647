#pragma once
// The drawing surface as a PDF file, tagged and archivable (PDF/UA-1,
// PDF/A-2a): A4 (print/Seitenformat.h), the print font embedded as a subset
// of Liberation Sans with its WinAnsi widths (pdf/Einbettung.h), the table as
// a structure tree of rows and cells in reading order, page parts as
// artifacts. The same input gives the same bytes on every platform: no time
// stamps, no floating point in the output but fixed constants, a file
// identifier from the content.
// Each page goes out with its structure elements when the next begins; a few
// numbers per page and one per table row stay in memory.

#include "pdf/Deflate.h"
#include "pdf/Schriftteilmenge.h"
#include "print/Seitenformat.h"
#include "print/Zeichenflaeche.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zm::pdf {

// Takes the file's bytes in order; raises to stop the document.
using Ziel = std::function<void(std::string_view)>;

class PdfFlaeche : public Zeichenflaeche {
public:
    PdfFlaeche(Ziel ziel, std::string titel);
    ~PdfFlaeche() override;

    void setzeAusrichtung(Ausrichtung ausrichtung) override;
    void beginneDokument() override;
    int druckbreiteMm() override;
    int druckhoeheMm() override;
    void beginneZeile() override;
    void setzeRolle(Rolle rolle) override;
    void rahmen(const Rect& r) override;
    void text(int x, int y, const std::string& text) override;
    void beschnittenerText(const Rect& clip, int x, int y, const std::string& text) override;
    void neueSeite() override;
    void beendeDokument() override;
    // Stops writing; what was written is for the caller to drop.
    void verwirfDokument() override;

private:
    // A cell of the page's rows: its tag and the marked contents it holds.
    struct Zelle {
        bool kopf = false;
        std::vector<int> inhalte;
    };

    // Where a page's objects are: the page, its content, its structure
    // elements' object stream, numbered in that order from `nummer`, and the
    // `elemente` compressed objects numbered after them.
    // The page dictionary is the last object in the stream; a form with the
    // page's frames, where it has its own, follows the compressed objects.
    struct SeitenObjekte {
        std::uint32_t nummer;
        std::uint32_t elemente;
        std::uint64_t inhalt, strom;
        std::uint64_t form = 0;
    };
    // A page made and being compressed, waiting to be written in its turn.
    struct FertigeSeite;

    void schreibe(std::string_view daten);
    int neuesObjekt();
    std::uint64_t objekt(int nummer, std::string_view inhalt);
    std::uint64_t strom(int nummer, std::string_view woerterbuch, std::string_view daten);
    std::uint64_t komprimierteObjekte(int strom, const std::vector<std::pair<int, std::string>>& objekte);
    void schriftSchreiben();
    void querverweise();
    void seiteSchreiben();
    void seiteBeginnen();
    void seiteAbschliessen();
    void schriftSetzen();
    void textAusgeben(int x, int y, const std::string& winAnsi);
    void textEnde();
    std::string markierung();

    Ziel ziel_;
    std::string titel_;
    const Seitenformat* format_ = &kPdfSeite;
    std::uint64_t position_ = 0;
    struct Pruefsumme;
    std::unique_ptr<Pruefsumme> pruefsumme_; // of the bytes written, for the file's identifier
    int objekte_ = 0;                        // numbers given
    // Of the document's own objects (1 to 14): the offset (type 1), or the
    // object stream and index there (type 2), as the cross-reference stream
    // records them; the pages' objects follow their rule.
    std::vector<std::uint64_t> verweise_;
    std::vector<SeitenObjekte> seitenObjekte_;
    std::deque<std::unique_ptr<FertigeSeite>> warteschlange_;
    // One per page in the queue, taken in turn: a page's is free again once
    // the page is written, which is before its turn comes round.
    std::vector<Verdichter> verdichter_;
    std::size_t naechsterVerdichter_ = 0;
    // The frames of the pages before, as forms: a page with the same frames
    // draws the same form (full pages of one print share theirs).
    std::vector<std::pair<std::string, int>> formen_;
    std::uint64_t letzterStrom_ = 0; // the object stream of the trees
    Zeichenvorrat vorrat_{};
    std::string inhalt_;        // the open page's content
    std::string rahmen_;        // its frames, as one path
    int em_ = 0;                // the em set on the page
    bool imText_ = false;       // in a text object (BT ... ET)
    int textX_ = 0, textY_ = 0; // its last text's baseline start

    // Structure: the open page and its rows, the current element's role.
    int seite_ = 0;                 // its object
    int seitenIndex_ = 0;           // its key in the parent tree
    int mcid_ = 0;                  // its next marked content
    std::vector<int> ueberschrift_; // the heading's marked contents (first page)
    int ueberschriftSeite_ = 0;     // and its page
    bool ueberschriftVorbei_ = false;
    Rolle rolle_ = Rolle::Seitenrand;
    std::vector<std::vector<Zelle>> zeilen_;    // the page's rows
    std::vector<int> seiten_;                   // page objects
    std::vector<int> elternfelder_;             // per page the array of its contents' elements
    std::vector<std::uint32_t> tabellenzeilen_; // every row element, for the table
};

} // namespace zm::pdf
