/******************************************************************************
 Items.sc: the things the ego can pick up. This script stays loaded once a room
 has used it, so an item keeps its owner from room to room.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 10)
(use "Obj")
(use "Inv")

// Export 0 (PEBBLE in game.sh): the pebble by the river.
(instance public pebble of InvItem
	(properties
		owner ROOM_RIVERBANK
	)
)
