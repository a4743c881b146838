/******************************************************************************
 Door.sc: a door the ego can open and walk through to another room.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 990)
(use "Main")
(use "Feature")

// Door: a Prop whose loop shows it shut (cel 0) or open (its last cel).
// Walking into it while open leads to the room in entranceTo.
(class Door of Prop
	(properties
		entranceTo 0
		locked FALSE
		isOpen FALSE
	)

	(method (open)
		(if (not locked)
			(= isOpen TRUE)
			(= cel (- NumCels(self) 1))
		)
	)

	(method (close)
		(= isOpen FALSE)
		(= cel 0)
	)

	(method (doit)
		(super:doit())
		(if ((isOpen) and (entranceTo) and (self:egoIsIn()))
			(= gNewRoomNumber entranceTo)
		)
	)

	// TRUE when the ego's feet are inside the door's picture.
	(method (egoIsIn)
		(var egoX, egoY)
		(= egoX (send gEgo:x))
		(= egoY (send gEgo:y))
		(if ((>= egoX nsLeft) and (<= egoX nsRight) and (>= egoY nsTop) and (<= egoY nsBottom))
			(return TRUE)
		)
		(return FALSE)
	)
)
