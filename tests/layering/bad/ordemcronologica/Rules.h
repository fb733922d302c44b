// A header of the chronological order, which the exports may include.
#pragma once
