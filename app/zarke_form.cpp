#include "app/zarke_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "app/message_reporter.h"
#include "engine/engine.h"

#ifndef ORVANE_EXPERT_CODE
#define ORVANE_EXPERT_CODE "wudlax"
#endif

namespace orvane {

namespace {
constexpr int kStartBreite = 1666;
constexpr int kStartHoehe = 1276;

QWidget* NeueSeite(QTabWidget* tabs, const QString& titel, const char* name) {
    auto* seite = new QWidget;
    seite->setObjectName(QString::fromLatin1(name));
    tabs->addTab(seite, titel);
    return seite;
}
} // namespace

ZarkeForm::ZarkeForm(QWidget* parent)
    : QWidget(parent), reporter_(std::make_unique<MessageBoxReporter>(this)),
      engine_(std::make_unique<Engine>(*reporter_)), expertCode_(ORVANE_EXPERT_CODE) {
    setObjectName(QStringLiteral("ZarkeForm"));
    setWindowTitle(QStringLiteral("Orvane 2.5"));
    resize(kStartBreite, kStartHoehe);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabOben = NeueSeite(PageControl, QStringLiteral("Zarke Brett"), "TabOben");
    TabZuege = NeueSeite(PageControl, QStringLiteral("Zugbewertung"), "TabZuege");
    BibSheet = NeueSeite(PageControl, QStringLiteral("Eröffnungen"), "BibSheet");
    SetTabSheet = NeueSeite(PageControl, QStringLiteral("Stellung"), "SetTabSheet");
    BalanceSheet = NeueSeite(PageControl, QStringLiteral("Balance"), "BalanceSheet");
    TabEinstellung = NeueSeite(PageControl, QStringLiteral("Optionen"), "TabEinstellung");
    AblgSheet = NeueSeite(PageControl, QStringLiteral("Ablage"), "AblgSheet");
    StepListeSheet = NeueSeite(PageControl, QStringLiteral("StepListe"), "StepListeSheet");
    PageControl->setTabVisible(SeitenIndex(AblgSheet), false);
    PageControl->setTabVisible(SeitenIndex(StepListeSheet), false);
    PageControl->setCurrentWidget(TabOben);

    PopupMenu = new QMenu(this);
    SpeichernAction = PopupMenu->addAction(QStringLiteral("Speichern..."));
    LadenAction = PopupMenu->addAction(QStringLiteral("Laden..."));
    PopupAnhaengen(PageControl);
    PopupAnhaengen(TabOben);

    Splash = new IniForm(this);
    Splash->hide();

    qApp->installEventFilter(this);
}

ZarkeForm::~ZarkeForm() { qApp->removeEventFilter(this); }

void ZarkeForm::PopupAnhaengen(QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { PopupMenu->popup(w->mapToGlobal(p)); });
}

void ZarkeForm::PlatziereAufBildschirm() {
    QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    if (!s) return;
    const QRect frei = s->availableGeometry();
    // Before the first show the frame is unknown; leave room for a typical one.
    const int rahmenB = std::max(0, frameGeometry().width() - width());
    const int rahmenH = std::max(30, frameGeometry().height() - height());
    int b = std::min(kStartBreite, frei.width() - rahmenB - 20);
    int h = std::min(kStartHoehe, frei.height() - rahmenH - 20);
    resize(std::max(b, minimumWidth()), std::max(h, minimumHeight()));
    QRect r(QPoint(0, 0), QSize(width() + rahmenB, height() + rahmenH));
    r.moveCenter(frei.center());
    // A window larger than the screen starts 10 pixels from the screen's edge.
    if (r.width() > frei.width()) r.moveLeft(frei.left() + 10);
    if (r.height() > frei.height()) r.moveTop(frei.top() + 10);
    move(r.topLeft());
}

void ZarkeForm::resizeEvent(QResizeEvent* ev) {
    PageControl->setGeometry(rect());
    QWidget::resizeEvent(ev);
}

bool ZarkeForm::eventFilter(QObject* obj, QEvent* ev) {
    // Every key meets the check once: at the widget it is delivered to first (the focus
    // widget, or the window when nothing has focus), not again while it propagates.
    if (ev->type() == QEvent::KeyPress && obj->isWidgetType() && !ExpertenModus()) {
        auto* w = static_cast<QWidget*>(obj);
        QWidget* fokus = QApplication::focusWidget();
        const bool erster = fokus ? w == fokus : w->isWindow();
        if (erster && w->window() == this &&
            expertCode_.Taste(static_cast<QKeyEvent*>(ev)->key()))
            ExpertenControlsZeigen();
    }
    return QWidget::eventFilter(obj, ev); // the key reaches its control unchanged
}

void ZarkeForm::ExpertenControlsZeigen() {
    PageControl->setTabVisible(SeitenIndex(StepListeSheet), true);
    emit ExpertenModusFreigeschaltet();
    QApplication::beep();
}

void ZarkeForm::closeEvent(QCloseEvent* ev) {
    engine_->Abbruch = true;
    // A search running on this thread returns at its next poll of the stop request;
    // the window closes once it has returned, never under its feet.
    if (engine_->SucheLaeuft) {
        ev->ignore();
        if (!schliessenAngefordert_) {
            schliessenAngefordert_ = true;
            QTimer::singleShot(50, this, [this] {
                schliessenAngefordert_ = false;
                close();
            });
        }
        return;
    }
    Splash->close();
    ev->accept();
}

} // namespace orvane
