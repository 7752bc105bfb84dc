#pragma once
// A key's "Picture": a Windows bitmap in its file form. Whatever picture the editor hands
// back (read from a bitmap, an icon or any other image) is stored as a bitmap.
#include <QByteArray>
#include <QImage>

namespace KbdPicture {
// The picture of a stored blob; a blob in another image format is read too. Null when the
// blob holds no picture that can be read.
QImage Read(const QByteArray& blob);
// The picture as a bitmap file; empty for a null picture.
QByteArray Bitmap(const QImage& picture);
} // namespace KbdPicture
