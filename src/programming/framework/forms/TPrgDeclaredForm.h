#pragma once
// A table editor written as data (PrgFormLayout) on one of the window shells: the
// shell's behaviour with the layout's controls, bound to their fields, and its rules.
// RegisterDeclaredForm makes such a window known under a class name.
#include "programming/framework/PrgFormLayout.h"
#include "programming/framework/forms/TFrmEcrPrgMnt.h"

#include <functional>

// Builds the layout's controls into the window's client area and binds them.
void BuildDeclaredControls(TFrmEcrPrgMnt& form, const PrgFormLayout& layout);

template <class Shell>
class TPrgDeclaredForm : public Shell {
public:
  TPrgDeclaredForm(QWidget* owner, PrgFormLayout layout) : Shell(owner), layout_(std::move(layout)) {}

protected:
  void Bind() override {
    Shell::Bind();
    BuildDeclaredControls(*this, layout_);
  }

private:
  PrgFormLayout layout_;
};

template <class Shell>
void RegisterDeclaredForm(const QString& className, std::function<PrgFormLayout()> layout) {
  TFrmEcrPrgMnt::RegisterClass(className, [layout = std::move(layout)](QWidget* owner) -> TFrmEcrPrgMnt* {
    return new TPrgDeclaredForm<Shell>(owner, layout());
  });
}
