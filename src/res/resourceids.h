/*
 * Holds the numbers that stand for dialogs, pictures and toolbar commands; dialogTemplate and the
 * picture functions switch on them, so ids handled in one switch must differ.
 */
#pragma once

// Resource ids of dialogs, icons, bitmaps and toolbar commands.
namespace ResourceId {
inline constexpr int MainDialog = 102;
inline constexpr int MainIcon = 128;
inline constexpr int Toolbar = 129;
inline constexpr int NewBitmap = 131;
inline constexpr int OpenBitmap = 133;
inline constexpr int ClassDialog = 134;
inline constexpr int StudentDialog = 135;
inline constexpr int MessageDialog = 136;
inline constexpr int InformationIcon = 137;
inline constexpr int AssessmentDialog = 138;
inline constexpr int HelpBitmap = 139;
inline constexpr int WarningIcon = 140;

inline constexpr int CommandNew = 32771;
inline constexpr int CommandOpen = 32772;
inline constexpr int CommandHelp = 57670;
} // namespace ResourceId

// Standard command ids.
inline constexpr int IDOK = 1;
// These names are macros in the Windows headers; including those first would turn the declarations
// here into syntax errors.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDNO = 7;
