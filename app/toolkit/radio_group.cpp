/*
 * Builds a group of strip-drawn radio buttons from item descriptions and keeps one of them
 * selected. AddItem records the descriptions, Create makes one button per item under a parent, and
 * the buttons stay index-aligned with the items. A click on a grouped button goes to
 * OnItemClicked, which selects the button's value for the whole group and emits ValueChosen.
 */
#include "app/toolkit/radio_group.h"

#include "app/toolkit/control_id.h"

namespace toolkit {

CRadioButton::CRadioButton(QWidget* parent) : CHoverButtonEx(parent) {
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Buttons without a group ignore clicks here; Create sets the group only for items that have a
    // bitmap.
    if (group_) group_->OnItemClicked(*this);
  });
}

int CRadioButton::StateToDraw() const {
  // The strip is read by check state rather than hover: 0 unchecked, 1 checked, 2 disabled
  // unchecked, 3 disabled checked.
  if (!IsEnabledFlag()) return IsChecked() ? 3 : 2;
  return IsChecked() ? 1 : 0;
}

BtnEx::BtnEx(QObject* owner) : QObject(owner) {}

void BtnEx::AddItem(int controlId, int bitmap0, int bitmap1, int bitmap2, int bitmap3, int value, int left, int top,
                    int right, int bottom) {
  Item item;
  item.value = value;
  item.controlId = controlId;
  item.bitmapIds = {bitmap0, bitmap1, bitmap2, bitmap3};
  // The edges become a rectangle of width right - left and height bottom - top, so right and
  // bottom are exclusive.
  item.rect = QRect(left, top, right - left, bottom - top);
  items_.push_back(item);
}

const std::vector<QPointer<CRadioButton>>& BtnEx::Create(QWidget& parent) {
  // Buttons are created only once; later calls return the same list, even if items were added
  // since.
  if (!radios_.empty()) return radios_;
  for (std::size_t index = 0; index < items_.size(); ++index) {
    const Item& item = items_[index];
    auto* radio = new CRadioButton(&parent);
    SetControlId(*radio, item.controlId);
    QRect place = item.rect;
    // A step other than -1 moves each item down by its index times the step; with a step of 20 the
    // third item moves 40 pixels.
    if (spacingStep_ != -1) place.translate(0, static_cast<int>(index) * spacingStep_);
    radio->setGeometry(place);
    if (item.bitmapIds[0] != 0) {
      radio->SetHorizontalStrip(true);
      // Only the first bitmap number is loaded, as a side-by-side strip.
      radio->LoadBitmap(item.bitmapIds[0]);
      radio->SetGroup(this);
    }
    // The first item starts selected.
    radio->SetChecked(index == 0);
    radio->show();
    radios_.push_back(radio);
  }
  return radios_;
}

void BtnEx::SetSelectedValue(int value) {
  for (std::size_t index = 0; index < radios_.size(); ++index) {
    // Every button whose item holds `value` is checked, and every other one is cleared; buttons
    // already deleted are skipped.
    if (radios_[index]) radios_[index]->SetChecked(items_[index].value == value);
  }
  RedrawAll();
}

int BtnEx::GetSelectedValue() const {
  for (std::size_t index = 0; index < radios_.size(); ++index) {
    if (radios_[index] && radios_[index]->IsChecked()) return items_[index].value;
  }
  // 0 is returned when no live button is checked.
  return 0;
}

void BtnEx::EnableAll(bool enabled) {
  for (const QPointer<CRadioButton>& radio : radios_) {
    if (radio) EnableHoverButton(*radio, enabled);
  }
}

void BtnEx::RedrawAll() {
  for (const QPointer<CRadioButton>& radio : radios_) {
    if (radio) radio->update();
  }
}

void BtnEx::OnItemClicked(CRadioButton& radio) {
  for (std::size_t index = 0; index < radios_.size(); ++index) {
    // The button is matched by address; a button that is not in this group changes nothing.
    if (radios_[index] != &radio) continue;
    const int value = items_[index].value;
    SetSelectedValue(value);
    Q_EMIT ValueChosen(value);
    return;
  }
}

}  // namespace toolkit
