#pragma once
// Errors of the library's control bases: naming a component, reaching an attached label.
#include "widgets/core/WdgExceptions.h"

// A component name that is no identifier.
class EComponentError : public EWdgException {
public:
  explicit EComponentError(QString message) : EWdgException(std::move(message)) {}
  const char* ClassName() const noexcept override { return "EComponentError"; }
  static EComponentError InvalidName(const QString& name);
};

TB_WDG_EXCEPTION_TEXT(ELabelNotAttached, EWdgException, WdgText::kLabelNotAttached)

// A control given the settings of a control of another kind.
class EAssignError : public EWdgException {
public:
  EAssignError(const QString& source, const QString& target)
      : EWdgException(QStringLiteral("Cannot assign a %1 to a %2").arg(source, target)) {}
  const char* ClassName() const noexcept override { return "EAssignError"; }
};
