// A core source calling the system directly instead of through platform/: rejected.
#include <string>
#include <sys/stat.h>
#include <windows.h>
#include "platform/SystemFiles.h"
