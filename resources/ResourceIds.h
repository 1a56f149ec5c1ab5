// Resource identifiers shared by the resource script and the code.
#pragma once

#define IDI_COIL 1
#define IDI_MONITOR 2
#define IDB_SPRAY_CAN 10
#define IDB_WARNING_SIGN 11
