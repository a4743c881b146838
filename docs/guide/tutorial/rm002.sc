/******************************************************************************/
(include "sci.sh")
(include "game.sh")
/******************************************************************************/
(script 2)
/******************************************************************************/
(use "Obj")
(use "Cycle")
(use "Feature")
(use "Main")
(use "Controls")
(use "Door")
(use "Inv")
(use "Print")
(use "Items")
/******************************************************************************/
(instance public rm002 of Rm
	(properties
		picture scriptNumber
		north 0
		east 0
		south 0
		west 0
	)
	(method (init)
		(= west ROOM_MEADOW)  // the meadow lies beyond the west edge
		(super:init())
		(self:setScript(RoomScript))
		
		(switch(gPreviousRoomNumber)
			(case ROOM_MEADOW
				(send gEgo:
					posn(10 140)
					loop(LOOP_RIGHT)
				)
			)
			(default
				(send gEgo:
					posn(150 130)
					loop(1)
				)
			)
		)
		
		SetUpEgo()
		(send gEgo:init())
	)
)
/******************************************************************************/
(instance RoomScript of Script
	(properties)

	(method (doit)
		(super:doit())
		// code executed each game cycle
	)

	(method (handleEvent pEvent)
		(super:handleEvent(pEvent))
		// handle Said's, etc...
		(if (Said('look/river'))
			Print("The river runs deep and fast. Better not to swim.")
		)
		(if (Said('look/stone'))
			Print("A grey stone, warm from the sun.")
		)
		(if (Said('get/stone'))
			Print("The stone is far too heavy to carry.")
		)
		(if (Said('look/pebble'))
			Print("A smooth white pebble, just the size of your thumb.")
		)
		(if (Said('get/pebble'))
			(if ((send (ScriptID(ITEMS_SCRIPT PEBBLE)):ownedBy(ROOM_RIVERBANK)))
				(send (ScriptID(ITEMS_SCRIPT PEBBLE)):moveTo(EGO_HAS))
				Print(1 5)
			)
			(else
				Print("You already have the pebble.")
			)
		)
		(if (Said('look'))
			Print("You are on the bank of a wide river. A grey stone lies in the grass, a pebble shines by the water, and the meadow is back to the west.")
		)
	)

	(method (changeState newState)
		(= state newState)
		(switch (newState)
			(case 0
				// Handle state changes
			)
		)
	)
)
/******************************************************************************/
