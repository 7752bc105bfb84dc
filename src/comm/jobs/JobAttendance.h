#pragma once
// Whether someone waits at the screen for a job: one the user just asked for from a menu
// (Prompted, a program sent or saved, Send All, a job retried from the history window)
// keeps the message boxes of its work. A calendar's or a schedule's job, and every job of a
// script, runs unattended: what its work would show in a box goes to its session's lines
// (and so to the communication log) instead, and no box waits for an answer nobody gives.
class tHistoryEvent;

bool AttendedJob(const tHistoryEvent& job);
