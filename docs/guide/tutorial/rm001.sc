/******************************************************************************/
(include "sci.sh")
(include "game.sh")
/******************************************************************************/
(script 1)
/******************************************************************************/
(use "Obj")
(use "Cycle")
(use "Feature")
(use "Main")
(use "Controls")
(use "Door")
(use "Inv")
(use "Print")
/******************************************************************************/
(instance public rm001 of Rm
	(properties
		picture scriptNumber
		north 0
		east 0
		south 0
		west 0
	)
	(method (init)
		(= east ROOM_RIVERBANK)  // the riverbank lies beyond the east edge
		(super:init())
		(self:setScript(RoomScript))
		
		(switch(gPreviousRoomNumber)
			(case ROOM_RIVERBANK
				(send gEgo:
					posn(305 140)
					loop(LOOP_LEFT)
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
		(send gardenDoor:init())
	)
)
/******************************************************************************/
// The door in the garden wall: once open, walking into it leads to the riverbank.
(instance gardenDoor of Door
	(properties
		view VIEW_DOOR
		x 200
		y 134
		entranceTo ROOM_RIVERBANK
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
		// Print(1 N) shows entry N of text 1, "Meadow": edit the texts there.
		(if (Said('look/tree'))
			Print(1 1)
		)
		(if (Said('look/flower'))
			Print(1 2)
		)
		(if (Said('get/flower'))
			Print(1 3)
		)
		(if (Said('open/door'))
			(send gardenDoor:open())
			Print(1 4)
		)
		(if (Said('look'))
			Print(1 0)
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
