/*
 * Builds a column of radio buttons whose id in the button group is the item's index, so clicks,
 * selection and lookup share one number.
 */
#include "app/radio_group.h"

namespace orvane {

RadioGroup::RadioGroup(const QString& titel, const QStringList& eintraege, QWidget* parent)
    : QGroupBox(titel, parent), gruppe_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
    for (int i = 0; i < eintraege.size(); ++i) {
        auto* r = new QRadioButton(eintraege[i], this);
        gruppe_->addButton(r, i);
        layout_->addWidget(r);
    }
    connect(gruppe_, &QButtonGroup::idClicked, this, &RadioGroup::Klick);
}

void RadioGroup::SetItemIndex(int i) {
    // An index without a button changes nothing.
    if (QAbstractButton* b = gruppe_->button(i)) b->setChecked(true);
}

} // namespace orvane
