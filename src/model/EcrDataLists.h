#pragma once
// The answers a register driver gives outside callers about a machine's stored data,
// without talking to the register: lists of its PLUs, UPCs, groups, employees and
// financial fields from the local program tables, descriptions of its PLU and UPC program
// tables, and the values of one stored poll. Each answer is a list of text lines, cleared
// first; the driver's field maps say which classes and fields to use.
//
// Numbers are written with the decimal character of the regional settings (RegionalSettings,
// which the program reads from the system at start): whole numbers ("fixed 0"), two
// decimals for prices ("fixed 2"), or the shortest text of at most 15 significant digits
// ("general"). A missing program answers "0"; a poll id that is no whole number raises
// EConvertError; database errors reach the caller.
//
// A time-keeping answer spreads each job's hours over entries of at most 23 hours, so that a
// reader takes each entry as a time of day. It does so for at most a year's hours round the
// clock (kMostHoursOfAKey): a register total beyond that (its fields hold up to 9,999,999.99
// hours, 434,783 entries) belongs to nobody's job and would make an answer of millions of
// lines. Such a total refuses the answer with ETooManyHours naming it; nothing is cut.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class tEcr;

namespace EcrDataLists {
void GetFnclList(const tEcr& ecr, QStringList& list);
void GetPLUList(const tEcr& ecr, QStringList& list);
void GetUPCList(const tEcr& ecr, QStringList& list);
void GetGroupList(const tEcr& ecr, QStringList& list);
void GetEmplList(const tEcr& ecr, QStringList& list);
void GetPLUPoll(const tEcr& ecr, QStringList& list, const QString& pollId);
void GetFnclPoll(const tEcr& ecr, QStringList& list, const QString& pollId);
void GetGroupPoll(const tEcr& ecr, QStringList& list, const QString& pollId);
// The most hours of one key a time-keeping answer spreads over entries: a leap year's.
inline constexpr qint64 kMostHoursOfAKey = 366 * 24;
void GetTKPoll(const tEcr& ecr, QStringList& list, const QString& pollId);
void GetPLUPrgInfo(const tEcr& ecr, QStringList& list);
void GetUPCPrgInfo(const tEcr& ecr, QStringList& list);

// The number forms of the answers.
QString FixedText(double value, int decimals);
QString GeneralText(double value);
} // namespace EcrDataLists
