// The command classes, declared for the interfaces that name them all.
#pragma once

namespace tarn {

class CRootCmd;
class CAlertCmd;
class CWriteCmd;
class CFileActionCmd;
class CFileLoopCmd;
class CListLoopCmd;
class CAssignCmd;
class CIfCmd;
class CWhileCmd;
class CRunCmd;
class CExecuteCmd;
class CExitCmd;
class CFileInfoCmd;
class CSysInfoCmd;
class CCommentCmd;
class CRegAccessCmd;
class CRegLoopCmd;

}  // namespace tarn
