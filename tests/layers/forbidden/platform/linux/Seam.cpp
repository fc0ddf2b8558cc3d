// The platform seam itself may use the system's headers: accepted.
#include <unistd.h>
#include "platform/SystemFiles.h"
