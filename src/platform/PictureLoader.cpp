/*
 * Reports an invalid picture for every path, without opening it.
 */
#include "platform/PictureLoader.h"

LoadedPicture LoadPicture(const QString&) { return { {}, PictureError::InvalidPicture }; }
