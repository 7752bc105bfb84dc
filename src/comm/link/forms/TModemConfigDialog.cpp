/*
 * Edits one ModemConfig held in a ModemConfigRequest. The constructor fills the fields from
 * request.modem and focuses the name for a new modem or the device otherwise. OK reads the fields
 * back trimmed and asks ModemSaveProblem for a refusal; if there is one, it shows it and focuses
 * the field that FieldOf picks from the message wording. DeviceAcceptable then checks the path.
 * Only when both checks pass is request.modem overwritten and the dialog accepted, so Cancel
 * leaves the request as it was.
 */
#include "comm/link/forms/TModemConfigDialog.h"

#include "comm/link/ConfiguredModems.h"
#include "comm/link/SclTapiForms.h"
#include "platform/sys/Prompter.h"
#include "widgets/WdgOkCancelRow.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <sys/stat.h>

namespace {
// Every line edit gets an object name and a 220-pixel minimum width, so the form's edit column has
// one width.
QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumWidth(220);
  return edit;
}

// stat follows symlinks, so a link to a terminal counts; a path stat cannot reach, or any file
// that is not a character device, gives false.
bool IsCharacterDevice(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
}
} // namespace

TModemConfigDialog::TModemConfigDialog(ModemConfigRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), oldName_(request.newModem ? QString() : request.modem.Name) {
  setObjectName(QStringLiteral("ModemConfigDialog"));
  setWindowTitle(request.newModem ? QStringLiteral("New Modem") : QStringLiteral("Modem Properties"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* form = new QFormLayout;
  name_ = Edit(this, "edModemName");
  // An existing modem's name cannot be edited, so Entered returns the stored name, only trimmed.
  name_->setReadOnly(!request.newModem);
  device_ = Edit(this, "edDevice");
  device_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
  init_ = Edit(this, "edInitString");
  prefix_ = Edit(this, "edDialPrefix");
  tone_ = new QRadioButton(QStringLiteral("Tone"), this);
  tone_->setObjectName(QStringLiteral("rbTone"));
  pulse_ = new QRadioButton(QStringLiteral("Pulse"), this);
  pulse_->setObjectName(QStringLiteral("rbPulse"));
  auto* dialing = new QHBoxLayout;
  dialing->addWidget(tone_);
  dialing->addWidget(pulse_);
  dialing->addStretch();
  auto* group = new QButtonGroup(this);
  group->addButton(tone_);
  group->addButton(pulse_);
  form->addRow(QStringLiteral("Name"), name_);
  form->addRow(QStringLiteral("Device"), device_);
  form->addRow(QStringLiteral("Init String"), init_);
  form->addRow(QStringLiteral("Dialing"), dialing);
  form->addRow(QStringLiteral("Dial Prefix"), prefix_);

  QHBoxLayout* buttons = WdgOkCancelRow(*this, [this] { Ok(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const ModemConfig& modem = request.modem;
  name_->setText(modem.Name);
  device_->setText(modem.DevicePath);
  init_->setText(modem.InitString);
  (modem.Dialing == ModemDialing::Pulse ? pulse_ : tone_)->setChecked(true);
  prefix_->setText(modem.DialPrefix);
  (request.newModem ? name_ : device_)->setFocus();
}

ModemConfig TModemConfigDialog::Entered() const {
  ModemConfig modem;
  modem.Name = name_->text().trimmed();
  modem.DevicePath = device_->text().trimmed();
  modem.InitString = init_->text().trimmed();
  modem.Dialing = pulse_->isChecked() ? ModemDialing::Pulse : ModemDialing::Tone;
  modem.DialPrefix = prefix_->text().trimmed();
  return modem;
}

// The field a refusal is about, by how its message begins or ends (the name inside it may
// be any text).
QWidget* TModemConfigDialog::FieldOf(const QString& problem) const {
  if (problem.startsWith(QLatin1String("The dial prefix"))) return prefix_;
  if (problem.startsWith(QLatin1String("The device")) || problem.endsWith(QLatin1String("needs a device.")))
    return device_;
  if (problem.startsWith(QLatin1String("The settings of"))) return init_;
  return name_;
}

// A path that is there must be a terminal's; one that is not (a modem unplugged now) is
// the user's to keep.
bool TModemConfigDialog::DeviceAcceptable(const QString& path) {
  const QFileInfo info(path);
  // isSymLink covers a dangling link: exists() follows the link and is false, but the link itself
  // is there, so it is refused by the character-device test instead of being offered to keep.
  if (info.exists() || info.isSymLink()) {
    if (IsCharacterDevice(path)) return true;
    Prompter::ShowMessage(QStringLiteral("\"%1\" is no serial device.").arg(path), Prompter::Kind::Error);
    return false;
  }
  // No is the default button, so only an explicit Yes keeps a path that is missing.
  return Prompter::Current().Ask(Prompter::Kind::Confirmation, QStringLiteral("Modem Properties"),
                                 QStringLiteral("The device \"%1\" is not there now. Keep it for this modem?").arg(path),
                                 Prompter::Yes | Prompter::No, Prompter::No) == Prompter::Yes;
}

void TModemConfigDialog::Ok() {
  const ModemConfig modem = Entered();
  // The storage rules are checked first; the device check may ask a question, so it only runs once
  // the entry could be stored.
  if (const QString problem = ModemSaveProblem(modem, oldName_); !problem.isEmpty()) {
    Prompter::ShowMessage(problem, Prompter::Kind::Error);
    FieldOf(problem)->setFocus();
    return;
  }
  if (!DeviceAcceptable(modem.DevicePath)) {
    device_->setFocus();
    return;
  }
  request_.modem = modem;
  accept();
}
