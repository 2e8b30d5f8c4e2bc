#pragma once

#include <utility>

#include "common/entry_unit.h"
#include "dialogs/answer_form.h"
#include "forms/forms.h"

namespace corvane {

// The distance of the close-node search: the number the entry begins with, in the unit of the
// road layer's coordinates, which may follow it, as TypedInUnit reads it ("0.5 m" is 0.5 on a
// layer in metres). OK with a positive distance keeps it in gCloseNodeValue with gCloseNodeOk
// 1; another word after the number keeps the dialog open naming the unit ("Enter a distance in
// m"), and an empty entry, one that begins with no number, and a distance of 0 or less with
// "Enter a distance value > 0"; CANCEL and closing the window by its frame leave gCloseNodeOk
// 0. The text starts at "0.005" on every showing.
class FrmCloseNode : public AnswerForm {
public:
  FrmCloseNode();

  forms::Frame Frame1{
      *this, "Frame1", "Distance", {.Left = 120, .Top = 120, .Width = 3375, .Height = 855}};
  forms::TextBox DistText{
      Frame1, "DistText", "", {.Left = 240, .Top = 360, .Width = 2895, .Height = 315}};
  forms::CommandButton CmdOk{
      *this, "CmdOk", "&OK", {.Left = 1080, .Top = 1080, .Width = 1095, .Height = 375}};
  forms::CommandButton CmdCancel{
      *this, "CmdCancel", "&CANCEL", {.Left = 2400, .Top = 1080, .Width = 1095, .Height = 375}};

  // The unit the distance is in, set by the command before it shows the dialog.
  void SetDistanceUnit(EntryUnit unit) { unit_ = std::move(unit); }

protected:
  void Form_Load() override;
  void Form_Activate() override;

private:
  void accept();

  EntryUnit unit_ = CoordinateDistance({});
};

// The shared instance, made on first use.
FrmCloseNode& gFrmCloseNodeForm();

} // namespace corvane
