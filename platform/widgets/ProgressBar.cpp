/*
 * Wraps a text-less QProgressBar. min, max and value are kept in the control, and each change is
 * copied onto the widget when it still exists.
 */
#include "platform/widgets/ProgressBar.h"

#include <QProgressBar>

namespace platform {

ProgressBar::ProgressBar(Form& form, Container& parent, const QString& name, int index)
    : Control(form, parent, name, index) {
    auto* bar = new QProgressBar(parent.containerWidget());
    bar->setRange(min_, max_);
    bar->setValue(value_);
    bar->setTextVisible(false);
    setWidget(bar);
}

void ProgressBar::setMax(int m) {
    // A maximum below the minimum becomes the minimum. A value above the new maximum is pulled
    // down to it: value 80 with setMax(50) becomes 50.
    max_ = m < min_ ? min_ : m;
    if (value_ > max_) value_ = max_;
    if (auto* bar = qobject_cast<QProgressBar*>(widget_.data())) {
        bar->setRange(min_, max_);
        bar->setValue(value_);
    }
}

bool ProgressBar::setValue(int v) {
    if (v < min_ || v > max_) return false;
    value_ = v;
    if (auto* bar = qobject_cast<QProgressBar*>(widget_.data())) bar->setValue(v);
    return true;
}

}  // namespace platform
