#include "lib/UserProg.h"

TUserProg UserProg;
TDBInfo DBInfo;
