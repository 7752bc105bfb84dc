// Opens the keyboard editor on a sample level. With --screenshot FILE it writes the editor
// (or, with --used-keys, the window of recently used keys after clearing the keyboard) to
// an image at the zoom level of --zoom and ends, which also works without a display
// (QT_QPA_PLATFORM=offscreen). Without it the editor runs, and its closing entries are
// listed on standard output.
#include "SampleLevel.h"

#include "platform/sys/Prompter.h"
#include "programming/framework/keyboard/forms/TButtonType.h"
#include "programming/framework/keyboard/forms/TClipboardfrm.h"
#include "programming/framework/keyboard/forms/TKbdFontDialog.h"
#include "programming/framework/keyboard/forms/TKeyFillForm.h"
#include "programming/framework/keyboard/forms/TMultiSel.h"
#include "programming/framework/keyboard/forms/TPageSetup.h"
#include "programming/framework/keyboard/forms/TKeyboard.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>
#include <memory>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("The keyboard editor on a sample level."));
  options.addHelpOption();
  options.addOption({QStringLiteral("screenshot"), QStringLiteral("Write the window to this image and end."), QStringLiteral("file")});
  options.addOption({QStringLiteral("zoom"), QStringLiteral("Zoom level 1, 2 or 3."), QStringLiteral("level"), QStringLiteral("1")});
  options.addOption({QStringLiteral("used-keys"), QStringLiteral("Clear the keyboard and show the recently used keys.")});
  options.addOption({QStringLiteral("dialog"), QStringLiteral("With --screenshot: one of the editor's dialogs instead "
                     "(button-type, font, fill, multi-select, page-setup)."), QStringLiteral("name")});
  options.process(app);

  KbdEditRequest request = SampleLevel();
  TKeyboard editor(request);
  editor.show();
  // Zoom 3 triggers zoom-in twice. A value that is not a number reads as 0 and triggers nothing.
  for (int level = 1; level < options.value(QStringLiteral("zoom")).toInt(); ++level) editor.Zoomin->trigger();
  const QString shot = options.value(QStringLiteral("screenshot"));
  if (!shot.isEmpty()) {
    QWidget* window = &editor;
    std::unique_ptr<QWidget> dialog;
    const QString name = options.value(QStringLiteral("dialog"));
    if (name == QLatin1String("button-type")) {
      // This dialog comes from the editor and is not placed in dialog, so main does not delete it.
      // It shows cell 2's key, Subtotal.
      auto* buttonType = editor.ButtonTypeDialog();
      buttonType->SetKey(request.buttons[2].props);
      buttonType->show();
      window = buttonType;
    } else if (name == QLatin1String("font")) {
      // The font dialog starts from cell 6's bold font.
      dialog = std::make_unique<TKbdFontDialog>(request.buttons[6].props.font, &editor);
    } else if (name == QLatin1String("fill")) {
      auto* fill = new TKeyFillForm(&editor);
      fill->Reset(10, 12);
      dialog.reset(fill);
    } else if (name == QLatin1String("multi-select")) {
      auto* multi = new TMultiSel(&editor);
      multi->Reset(10, 12);
      dialog.reset(multi);
    } else if (name == QLatin1String("page-setup")) {
      dialog = std::make_unique<TPageSetup>(&editor);
    }
    // Dialogs held in dialog are deleted when main returns, after the event loop ends.
    if (dialog) {
      dialog->show();
      window = dialog.get();
    }
    // --used-keys replaces whatever window was chosen above. The scripted prompter answers Yes to
    // a prompt raised while clearing, for as long as answering is in scope.
    if (options.isSet(QStringLiteral("used-keys"))) {
      ScriptedPrompter yes;
      yes.answers << Prompter::Yes;
      const ScopedPrompter answering(yes);
      editor.Clear->trigger();
      editor.ViewUseedKeys1->trigger();
      window = editor.UsedKeys();
    }
    // The 200 ms delay lets the window paint before it is grabbed. The exit code is 0 when the
    // image saves and 1 otherwise. Because window is the timer's context, the timer does nothing
    // if the window is gone.
    QTimer::singleShot(200, window, [&app, window, shot] { app.exit(window->grab().save(shot) ? 0 : 1); });
    return app.exec();
  }
  editor.exec();
  QTextStream out(stdout);
  // Prints one line per cell, numbered from 1: button type, key index, colour in hex and caption.
  // Qt::dec restores decimal output for the caption and the next line's number.
  for (int n = 0; n < request.buttons.size(); ++n) {
    const TButtonProps& p = request.buttons[n].props;
    out << n + 1 << '\t' << p.buttonType << '\t' << p.keyIndex << '\t' << Qt::hex << p.colour << Qt::dec << '\t' << p.title << '\n';
  }
  return 0;
}
