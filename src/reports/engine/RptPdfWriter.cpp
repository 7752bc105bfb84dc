/*
 * Renders a page model as a PDF, either onto a device that is already open or into a named file.
 * The file form first refuses any name that LockedFiles reports. It then writes through a
 * QSaveFile, so the target file is replaced only when the commit succeeds. Every failure becomes
 * an ERptOutput that carries the file name and the reason.
 */
#include "reports/engine/RptPdfWriter.h"

#include "platform/sys/LockedFiles.h"
#include "reports/engine/RptOutputErrors.h"
#include "reports/engine/RptPageLayout.h"
#include "reports/engine/RptPagePainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
// At 1200 dots an inch, one millimetre of the page spans about 47 dots (1200 / 25.4).
constexpr int kResolution = 1200;  // dots per inch of the PDF's drawing grid
}

void RptPdfWriter::Write(const RptPageModel& model, QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setResolution(kResolution);
  writer.setTitle(model.title);
  writer.setCreator(QStringLiteral("tillbridge"));
  writer.setPageLayout(RptPageLayoutOf(model.setup));
  QPainter painter;
  // If the painter cannot start on the writer, nothing is drawn and the caller gets the exception
  // instead of an empty PDF.
  if (!painter.begin(&writer)) throw ERptOutput(QStringLiteral("Cannot write the PDF."));
  painter.setRenderHint(QPainter::Antialiasing);
  RptPagePainter::DrawPages(painter, writer, model);
  painter.end();
}

void RptPdfWriter::Write(const RptPageModel& model, const QString& fileName) {
  if (LockedFiles::Names(fileName))
    throw ERptOutput(QStringLiteral("Cannot create %1: %2").arg(fileName, LockedFiles::Refusal(fileName)));
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw ERptOutput(QStringLiteral("Cannot create %1: %2").arg(fileName, file.errorString()));
  // If this Write throws, commit is never reached, and the uncommitted QSaveFile is discarded when
  // it goes out of scope, so an existing file keeps its old content.
  Write(model, file);
  if (!file.commit())
    throw ERptOutput(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}
