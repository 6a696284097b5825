#pragma once
// The standard-library unit "SysUtils" for scripts: the exception classes with the members of
// Exception, the text, number, date and file routines of the class library's utility unit,
// the file-mode and attribute constants, and the search record TSearchRec.
class TScriptInterpAdapter;

void RegisterSysUtilsAdapter(TScriptInterpAdapter& registry);
