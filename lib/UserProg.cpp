/*
 * Defines the login globals once for the whole program.
 */
#include "lib/UserProg.h"

TUserProg UserProg;
TDBInfo DBInfo;
QString IniDBFileName;
