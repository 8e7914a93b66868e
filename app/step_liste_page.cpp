/*
 * Lays out three buttons over a read-only text field and links them to their slots. The slots work
 * through puffer_ and ebenen_, which start at the page's own members and are redirected by
 * Verbinden; neither is ever null, so no slot tests them. The field is a mere copy of the buffer,
 * rebuilt by PufferZeigen.
 */
#include "app/step_liste_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "parallel/dump.h"

namespace orvane {

StepListePage::StepListePage(QWidget* parent) : QWidget(parent) {
    SchreibBut = new QPushButton(tr("Schreibe StepListe"), this);
    SchreibBut->setObjectName(QStringLiteral("SchreibBut"));
    SchreibePufferBut = new QPushButton(tr("Schreibe Puffer"), this);
    SchreibePufferBut->setObjectName(QStringLiteral("SchreibePufferBut"));
    LoescheBut = new QPushButton(tr("Lösche"), this);
    LoescheBut->setObjectName(QStringLiteral("LoescheBut"));
    MemoStepListe = new QPlainTextEdit(this);
    MemoStepListe->setObjectName(QStringLiteral("MemoStepListe"));
    MemoStepListe->setReadOnly(true);
    MemoStepListe->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoStepListe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono = MemoStepListe->font();
    // The style hint lets Qt pick another fixed-width font where no family of the name below
    // exists.
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("Monospace"));
    MemoStepListe->setFont(mono);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {SchreibBut, SchreibePufferBut, LoescheBut})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(knoepfe);
    spalte->addWidget(MemoStepListe, 1);

    connect(SchreibBut, &QPushButton::clicked, this, &StepListePage::SchreibeStepListeKlick);
    connect(SchreibePufferBut, &QPushButton::clicked, this, &StepListePage::SchreibePufferKlick);
    connect(LoescheBut, &QPushButton::clicked, this, &StepListePage::LoescheKlick);
}

// Each pointer falls back on its own, so a tree may be joined with the page's own buffer. The
// field keeps its old text until a button is pressed.
void StepListePage::Verbinden(std::string* puffer, const THTEbenen* ebenen) {
    puffer_ = puffer ? puffer : &eigenerPuffer_;
    ebenen_ = ebenen ? ebenen : &leer_;
}

void StepListePage::SchreibeStepListeKlick() {
    // Two clicks without "Lösche" between them leave two dumps in the buffer.
    SchreibeStepListe(*ebenen_, *puffer_);
    PufferZeigen();
}

void StepListePage::SchreibePufferKlick() {
    PufferZeigen();
}

void StepListePage::LoescheKlick() {
    // This empties the connected buffer itself, so its owner loses the text as well.
    puffer_->clear();
    MemoStepListe->clear();
}

void StepListePage::PufferZeigen() {
    MemoStepListe->clear();
    // The buffer breaks its lines with CR LF; the field shows one line per break.
    QString text = QString::fromStdString(*puffer_);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemoStepListe->setPlainText(text);
}

} // namespace orvane
