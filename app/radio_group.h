// A titled group of radio buttons addressed by item index, reporting user clicks.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

namespace orvane {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString& titel, const QStringList& eintraege, QWidget* parent = nullptr);

    int ItemIndex() const { return gruppe_->checkedId(); }
    // Selects an item without reporting a click.
    void SetItemIndex(int i);
    QRadioButton* Eintrag(int i) const { return static_cast<QRadioButton*>(gruppe_->button(i)); }
    int Anzahl() const { return int(gruppe_->buttons().size()); }
    QVBoxLayout* Layout() const { return layout_; }

  signals:
    // The user clicked an item (it is selected already).
    void Klick(int item);

  private:
    QButtonGroup* gruppe_;
    QVBoxLayout* layout_;
};

} // namespace orvane
