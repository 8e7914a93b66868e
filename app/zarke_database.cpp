// The window's part of the database of the moving phase: the knowledge made for the
// folder and draw limit of the page "Optionen" while "Datenbank verwenden" is checked and
// handed to the strong search, and the dialog "Datenbank berechnen...".
//
// A unit that is missing or damaged is reported by the knowledge once; the message waits
// until no search runs, so that a database built only in part neither stops a search for
// a message box nor costs it its thinking time.
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/database_build_dialog.h"
#include "app/zarke_form.h"
#include "db/knowledge.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/strong/search.h"
#include "game/spiel.h"

namespace orvane {

namespace {

class DatenbankMelder final : public Reporter {
  public:
    DatenbankMelder(ZarkeForm& form, Reporter& ziel) : form_(form), ziel_(ziel) {}

    // Any thread: the text is kept, the window thread shows it later.
    void Melde(std::string_view text) override {
        {
            std::lock_guard<std::mutex> l(m_);
            offen_.emplace_back(text);
        }
        QMetaObject::invokeMethod(
            &form_, [this] { Zeigen(); }, Qt::QueuedConnection);
    }

  private:
    void Zeigen() {
        if (form_.engine().SucheLaeuft) {
            QTimer::singleShot(200, &form_, [this] { Zeigen(); });
            return;
        }
        std::vector<std::string> texte;
        {
            std::lock_guard<std::mutex> l(m_);
            texte.swap(offen_);
        }
        for (const std::string& t : texte)
            ziel_.Melde(t);
    }

    ZarkeForm& form_;
    Reporter& ziel_;
    std::mutex m_;
    std::vector<std::string> offen_;
};

} // namespace

void ZarkeForm::DatenbankEinrichten() {
    const auto auftrag = [this] {
        DatenbankBauAuftrag a;
        a.ordner = Optionsseite->DatenbankBox->Ordner().toStdString();
        a.grenze = RemisGrenzeFuerEintrag(Optionsseite->RemisGroup->ItemIndex());
        a.threads = spiel_->Optionen.MehrereThreads ? std::max(1, Optionsseite->ArbeiterAnzahl) : 1;
        return a;
    };
    DatenbankDialog =
        new DatenbankBauDialog(this, *beschaeftigung_, auftrag, [this] { DatenbankNeuLaden(); });
    connect(Optionsseite->DatenbankBox->BerechnenBut, &QPushButton::clicked, DatenbankDialog,
            &DatenbankBauDialog::Oeffnen);
    // The draw limit is no option game control copies; the database follows it here.
    connect(Optionsseite->RemisGroup, &RadioGroup::Klick, this, [this] { DatenbankUebernehmen(); });
    // An idle building dialog shows the folder and limit it would build for.
    connect(Optionsseite->DatenbankBox, &DatenbankGruppe::Geaendert, DatenbankDialog,
            &DatenbankBauDialog::ZielAktualisieren);
    connect(Optionsseite->RemisGroup, &RadioGroup::Klick, DatenbankDialog,
            &DatenbankBauDialog::ZielAktualisieren);
}

void ZarkeForm::DatenbankUebernehmen() {
    // The knowledge is replaced only between searches; the pages that change it are
    // hidden during one.
    if (engine_->SucheLaeuft) return;
    if (!dbMeldungen_) dbMeldungen_ = std::make_unique<DatenbankMelder>(*this, *reporter_);
    const SpielOptionen& o = spiel_->Optionen;
    const int32_t grenze = RemisGrenzeFuerEintrag(Optionsseite->RemisGroup->ItemIndex());
    const std::string ordner = o.DatenbankOrdner.string();
    const bool passt = wissen_ && o.DatenbankVerwenden && wissen_->Db().Ordner() == ordner &&
                       wissen_->Grenze() == grenze;
    if (!passt) {
        if (stark_) stark_->SetzeWissen(nullptr);
        wissen_.reset();
        if (o.DatenbankVerwenden)
            wissen_ = std::make_unique<db::DatenbankWissen>(ordner, grenze, dbMeldungen_.get());
    }
    if (stark_) stark_->SetzeWissen(wissen_.get());
}

void ZarkeForm::DatenbankNeuLaden() {
    if (!engine_->SucheLaeuft) {
        if (stark_) stark_->SetzeWissen(nullptr);
        wissen_.reset();
        DatenbankUebernehmen();
    }
    Optionsseite->DatenbankBox->StandZeigen(
        RemisGrenzeFuerEintrag(Optionsseite->RemisGroup->ItemIndex()));
}

} // namespace orvane
