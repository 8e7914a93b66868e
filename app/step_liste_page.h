// The page "StepListe" (expert mode only): a look at the parallel work tree after a
// parallel search. "Schreibe StepListe" appends a dump of the tree to the dump buffer and
// shows the buffer, "Schreibe Puffer" shows the buffer as it is, "Lösche" empties both
// the buffer and the field.
//
// The buffer belongs to the coordinator, which empties it at the start of every parallel
// search. Without a parallel search (a machine with fewer than two processors) the page
// keeps a buffer of its own and dumps an empty tree.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "parallel/work_tree.h"

namespace orvane {

class StepListePage : public QWidget {
    Q_OBJECT
  public:
    explicit StepListePage(QWidget* parent = nullptr);

    QPushButton* SchreibBut;        // "Schreibe StepListe"
    QPushButton* SchreibePufferBut; // "Schreibe Puffer"
    QPushButton* LoescheBut;        // "Lösche"
    QPlainTextEdit* MemoStepListe;

    // The dump buffer and the tree the buttons work on; null pointers restore the page's
    // own buffer and the empty tree. Both must outlive the page or be replaced first.
    void Verbinden(std::string* puffer, const THTEbenen* ebenen);

    void SchreibeStepListeKlick();
    void SchreibePufferKlick();
    void LoescheKlick();

  private:
    void PufferZeigen();

    std::string eigenerPuffer_;
    THTEbenen leer_{};
    std::string* puffer_ = &eigenerPuffer_;
    const THTEbenen* ebenen_ = &leer_;
};

} // namespace orvane
